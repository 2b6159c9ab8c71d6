// What the maze scene tests share: run options, a stand-in main menu, taps on what is on the screen,
// and a player that reads the board off the screen's objects and tilts the ball along the way out.
#pragma once

#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "games/maze/MazeScenes.h"
#include "games/maze/PowerUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace maze_rig {

inline constexpr float kCell = 4.f;
inline constexpr float kFloorTop = 1.15f;

// Registers the maze scenes under the plan's names, and a plain "MainMenu" at build index 1 for the
// ways back to land in.
inline void registerScenes() {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    app::planAllScenes();
    games::maze::registerScenes();
    zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& scene) { scene.spawn("MenuMarker"); });
}

inline zen::harness::RunOptions options(const std::string& scene, int rows = 5, int columns = 5,
                                        uint64_t seed = 7) {
    zen::harness::RunOptions o;
    o.scene = scene;
    o.seed = seed;
    o.width = 1280;
    o.height = 720;
    o.sizeGiven = true;
    o.prefAssignments = {"rowCount=i:" + std::to_string(rows), "colCount=i:" + std::to_string(columns)};
    return o;
}

inline std::string sceneName(zen::harness::Run& run) {
    return run.engine().activeScene().name();
}

// A finger down and up on the middle of what the object shows on the screen, as a player taps it.
inline bool tap(zen::harness::Run& run, const std::string& path) {
    zen::SceneObject* o = run.find(path);
    auto* rect = o ? o->get<zen::RectTransform>() : nullptr;
    if (!rect || !o->activeInHierarchy() || rect->screenRect().size().x <= 0.f)
        return false;
    const zen::vec2 at = rect->screenRect().center();
    auto* input = zen::Input::system();
    input->push(zen::input::PointerMove{at});
    input->push(zen::input::PointerDown{at, 0});
    run.stepFrames(1);
    input->push(zen::input::PointerUp{0});
    run.stepFrames(2);
    return true;
}

inline void key(zen::harness::Run& run, zen::KeyCode k) {
    zen::Input::system()->push(zen::input::KeyTap{k});
    run.stepFrames(2);
}

inline void tilt(zen::vec2 g) {
    const float flat = std::sqrt(std::max(0.f, 1.f - g.x * g.x - g.y * g.y));
    zen::Input::system()->push(zen::input::Tilt{{g.x, g.y, -flat}});
}

inline zen::vec3 ballAt(zen::harness::Run& run) {
    zen::SceneObject* b = run.find("Ball");
    return b ? b->transform().position() : zen::vec3(NAN);
}

// The board as a player sees it: its walls, holes and pick-ups, read from the objects on the screen.
struct Board {
    int rows = 0, columns = 0;
    std::vector<int> walls; // per cell: 1 right, 2 front, 4 left, 8 back
    std::vector<bool> holes, pickUps;

    [[nodiscard]] int at(int r, int c) const { return r * columns + c; }
    [[nodiscard]] bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < columns; }
    [[nodiscard]] std::pair<int, int> cellOf(float x, float z) const {
        return {static_cast<int>(std::floor((z + kCell / 2.f) / kCell)),
                static_cast<int>(std::floor((x + kCell / 2.f) / kCell))};
    }
};

inline void eachActive(zen::SceneObject& o, const std::function<void(zen::SceneObject&)>& f) {
    if (!o.activeInHierarchy() || o.isDestroyed())
        return;
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        eachActive(o.child(i), f);
}

inline Board readBoard(zen::harness::Run& run) {
    struct Piece {
        std::string name;
        zen::vec3 at;
        bool pickUp;
    };
    std::vector<Piece> pieces;
    const zen::Scene& scene = run.engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        eachActive(scene.root(i), [&](zen::SceneObject& o) {
            pieces.push_back({o.name(), o.transform().position(), o.get<games::maze::PowerUp>() != nullptr});
        });
    Board b;
    float maxX = 0.f, maxZ = 0.f;
    for (const Piece& p : pieces)
        if (p.name == "MazeWall") {
            maxX = std::max(maxX, p.at.x);
            maxZ = std::max(maxZ, p.at.z);
        }
    b.columns = static_cast<int>(std::lround((maxX - kCell / 2.f) / kCell)) + 1;
    b.rows = static_cast<int>(std::lround((maxZ - kCell / 2.f) / kCell)) + 1;
    b.walls.assign(static_cast<size_t>(b.rows * b.columns), 0);
    b.holes.assign(b.walls.size(), false);
    b.pickUps.assign(b.walls.size(), false);
    auto close = [&](int r, int c, int bit) {
        if (b.inside(r, c))
            b.walls[static_cast<size_t>(b.at(r, c))] |= bit;
    };
    for (const Piece& p : pieces) {
        const float fx = p.at.x / kCell, fz = p.at.z / kCell;
        if (p.name == "MazeWall") {
            if (std::abs(fx - std::round(fx)) > 0.25f) { // on a line between two columns
                const int c = static_cast<int>(std::floor(fx)), r = static_cast<int>(std::lround(fz));
                close(r, c, 1);
                close(r, c + 1, 4);
            } else {
                const int r = static_cast<int>(std::floor(fz)), c = static_cast<int>(std::lround(fx));
                close(r, c, 2);
                close(r + 1, c, 8);
            }
        } else if (p.name == "MazeFloorWithHole" || p.pickUp) {
            const auto [r, c] = b.cellOf(p.at.x, p.at.z);
            if (b.inside(r, c))
                (p.pickUp ? b.pickUps : b.holes)[static_cast<size_t>(b.at(r, c))] = true;
        }
    }
    return b;
}

// A player's way through the board to `goal`, as points a quarter unit apart on the floor: it keeps
// off the walls and round the holes and pick-ups (the goal's own hole is where it heads).
inline std::vector<zen::vec2> findWay(const Board& b, zen::vec2 from, std::pair<int, int> goal) {
    constexpr float kStep = 0.25f;
    const int perCell = static_cast<int>(kCell / kStep);
    const int w = b.columns * perCell, h = b.rows * perCell;
    auto point = [&](int i, int j) {
        return zen::vec2(-kCell / 2.f + (static_cast<float>(i) + 0.5f) * kStep,
                         -kCell / 2.f + (static_cast<float>(j) + 0.5f) * kStep);
    };
    std::vector<char> blocked(static_cast<size_t>(w * h), 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const zen::vec2 p = point(i, j);
            const auto [r, c] = b.cellOf(p.x, p.y);
            const float lx = p.x - kCell * static_cast<float>(c), lz = p.y - kCell * static_cast<float>(r);
            const int bits = b.walls[static_cast<size_t>(b.at(r, c))];
            const bool isGoal = r == goal.first && c == goal.second;
            const bool middle = std::abs(lx) < 1.f && std::abs(lz) < 1.f;
            const size_t k = static_cast<size_t>(r * b.columns + c);
            blocked[static_cast<size_t>(j * w + i)] =
                ((bits & 1) && lx > 1.3f) || ((bits & 4) && lx < -1.3f) || ((bits & 2) && lz > 1.3f) ||
                ((bits & 8) && lz < -1.3f) || (std::abs(lx) > 1.3f && std::abs(lz) > 1.3f) ||
                (!isGoal && middle && (b.holes[k] || b.pickUps[k]));
        }
    // Clearance from anything blocked, so the way keeps to the middle of a corridor.
    std::vector<int> clear(blocked.size(), 1 << 20);
    std::queue<int> q;
    for (int k = 0; k < w * h; ++k)
        if (blocked[static_cast<size_t>(k)]) {
            clear[static_cast<size_t>(k)] = 0;
            q.push(k);
        }
    while (!q.empty()) {
        const int k = q.front();
        q.pop();
        const int i = k % w, j = k / w;
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int ni = i + di, nj = j + dj;
            if (ni < 0 || nj < 0 || ni >= w || nj >= h)
                continue;
            const size_t n = static_cast<size_t>(nj * w + ni);
            if (clear[n] > clear[static_cast<size_t>(k)] + 1) {
                clear[n] = clear[static_cast<size_t>(k)] + 1;
                q.push(static_cast<int>(n));
            }
        }
    }
    const int si = std::clamp(static_cast<int>((from.x + kCell / 2.f) / kStep), 0, w - 1);
    const int sj = std::clamp(static_cast<int>((from.y + kCell / 2.f) / kStep), 0, h - 1);
    const int gi = goal.second * perCell + perCell / 2, gj = goal.first * perCell + perCell / 2;
    std::vector<float> cost(blocked.size(), 1e30f);
    std::vector<int> previous(blocked.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(sj * w + si)] = 0.f;
    open.push({0.f, sj * w + si});
    while (!open.empty()) {
        const auto [d, k] = open.top();
        open.pop();
        if (d > cost[static_cast<size_t>(k)])
            continue;
        const int i = k % w, j = k / w;
        if (i == gi && j == gj)
            break;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int ni = i + di, nj = j + dj;
                if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= w || nj >= h)
                    continue;
                const size_t n = static_cast<size_t>(nj * w + ni);
                if (blocked[n] || blocked[static_cast<size_t>(nj * w + i)] ||
                    blocked[static_cast<size_t>(j * w + ni)])
                    continue;
                const float step = (di != 0 && dj != 0) ? 1.414f : 1.f;
                const float nd = d + step + 0.6f * static_cast<float>(std::max(0, 4 - clear[n]));
                if (nd < cost[n]) {
                    cost[n] = nd;
                    previous[n] = k;
                    open.push({nd, static_cast<int>(n)});
                }
            }
    }
    std::vector<zen::vec2> way;
    for (int k = gj * w + gi; k >= 0 && cost[static_cast<size_t>(gj * w + gi)] < 1e29f;
         k = previous[static_cast<size_t>(k)])
        way.push_back(point(k % w, k / w));
    std::reverse(way.begin(), way.end());
    return way;
}

// Tilts the ball along a way, one frame at a time, from where it sees the ball now: aims a metre
// ahead on the way and tilts to turn the ball's velocity towards that, at a walking pace.
class Steering {
public:
    explicit Steering(std::vector<zen::vec2> way) : way_(std::move(way)) {}

    void frame(zen::vec3 ball, float dt) {
        const zen::vec2 p(ball.x, ball.z);
        const zen::vec2 v = seen_ ? (p - last_) / dt : zen::vec2(0.f);
        last_ = p;
        seen_ = true;
        if (way_.empty())
            return;
        // The nearest point a little way ahead of the last one is where the ball is on the way.
        size_t best = next_;
        float bestD = 1e30f;
        for (size_t i = next_; i < std::min(way_.size(), next_ + 24); ++i)
            if (const float d = glm::length(way_[i] - p); d < bestD) {
                bestD = d;
                best = i;
            }
        next_ = best;
        const zen::vec2 aim = way_[std::min(way_.size() - 1, next_ + 4)];
        const zen::vec2 to = aim - p;
        const float left = glm::length(way_.back() - p);
        const float speed = std::min(2.2f, 0.6f + left);
        const zen::vec2 want = glm::length(to) > 1e-4f ? to / glm::length(to) * speed : zen::vec2(0.f);
        const zen::vec2 g = glm::clamp((want - v) * 0.12f, zen::vec2(-0.45f), zen::vec2(0.45f));
        tilt(g);
    }
    [[nodiscard]] bool atEnd() const { return !way_.empty() && next_ + 1 >= way_.size(); }

private:
    std::vector<zen::vec2> way_;
    size_t next_ = 0;
    zen::vec2 last_{0.f};
    bool seen_ = false;
};

} // namespace maze_rig
