// Checks every scene of the catalogue takes, so each scene added later is covered without a test of
// its own: it draws a real picture at both quality levels, it answers the player, there is a way back
// to the menu, the same seed and input replay the same run, and leaving it restores the settings a
// scene may change for the whole process.
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Haptics.h"
#include "tests/app/CatalogueRig.h"
#include "tests/support/DriversStayLoaded.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

using namespace app::test;

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

struct PictureLook {
    size_t colours = 0;     // distinct colours at 5 bits a channel
    float largestShare = 1; // of the most common one
};

PictureLook lookOf(const Picture& p) {
    std::map<uint32_t, size_t> counts;
    const size_t n = static_cast<size_t>(p.width) * p.height;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* c = &p.rgba[i * 4];
        ++counts[uint32_t(c[0] >> 3) << 10 | uint32_t(c[1] >> 3) << 5 | uint32_t(c[2] >> 3)];
    }
    size_t largest = 0;
    for (const auto& [colour, count] : counts)
        largest = std::max(largest, count);
    return {counts.size(), n ? float(largest) / float(n) : 1.f};
}

size_t pixelsThatDiffer(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return static_cast<size_t>(a.width) * a.height;
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
             12;
    return n;
}

// A camera and something enabled for it to draw: the 3D pass must then show it.
bool has3DContent(zen::Scene& scene) {
    bool camera = false, drawable = false;
    const auto live = [](const auto& all) {
        for (const auto* c : all)
            if (c->isActiveAndEnabled())
                return true;
        return false;
    };
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        const zen::SceneObject& r = scene.root(i);
        camera |= live(r.getAllInChildren<zen::Camera>());
        drawable |= live(r.getAllInChildren<zen::MeshRenderer>()) ||
                    live(r.getAllInChildren<zen::SpriteRenderer>()) ||
                    live(r.getAllInChildren<zen::DynamicRenderer>());
    }
    return camera && drawable;
}

// Renders the run's current frame offscreen at half the logical size, at the given quality.
struct Shot {
    Picture picture;
    int sceneTriangles = 0; // drawn by the cameras, not by the UI
};

std::optional<Shot> shoot(zen::harness::Run& run, const zen::RenderQuality& quality) {
    const int w = run.options().width, h = run.options().height;
    auto context = zen::OffscreenContext::create(w / 2, h / 2);
    if (!context)
        return std::nullopt;
    auto* renderer = run.engine().system<zen::RenderSystem>();
    auto* ui = run.engine().system<zen::UiSystem>();
    renderer->setLogicalSize(w, h);
    renderer->setOutput(context.value()->output());
    renderer->setQuality(quality);
    const int uiTriangles = ui ? static_cast<int>(ui->rebuild().indices.size() / 3) : 0;
    renderer->render();
    Shot shot;
    renderer->readPixels(shot.picture.rgba, shot.picture.width, shot.picture.height);
    shot.sceneTriangles = renderer->frameStats().triangles - uiTriangles;
    renderer->setOutput({});
    return shot;
}

// What a player sees and hears at the end of a run: the picture, the clips played, the buzzes.
struct Observed {
    Picture picture;
    std::vector<std::string> sounds;
    std::vector<std::string> buzzes;
};

Observed observe(zen::harness::Run& run) {
    Observed o;
    if (auto shot = shoot(run, zen::RenderQuality::low()))
        o.picture = std::move(shot->picture);
    if (zen::AudioSystem* audio = zen::AudioSystem::current())
        for (const zen::PlayRecord& p : audio->plays())
            o.sounds.push_back(p.clip + "@" + std::to_string(p.frame));
    for (const zen::HapticCall& c : zen::Haptics::current().calls())
        o.buzzes.push_back(std::to_string(c.ms) + "@" + std::to_string(c.frame));
    return o;
}

// The settings a scene may change for the whole process, as the engine holds them now.
struct ProcessSettings {
    glm::vec3 gravity{0.f};
    glm::vec2 gravity2D{0.f};
    int solverIterations = -1; // -1: the engine does not say
    int velocityIterations = -1, positionIterations = -1;
    float fixedStep = 0.f;
    float timeScale = 0.f;

    bool operator==(const ProcessSettings&) const = default;
};

template <class World> int solverIterationsOf(const World& w) {
    if constexpr (requires { w.solverIterations(); })
        return w.solverIterations();
    else
        return -1;
}
template <class World> std::pair<int, int> iterations2DOf(const World& w) {
    if constexpr (requires { w.velocityIterations(); })
        return {w.velocityIterations(), w.positionIterations()};
    else
        return {-1, -1};
}

ProcessSettings settingsNow() {
    ProcessSettings s;
    if (const zen::PhysicsWorld* w = zen::PhysicsWorld::find()) {
        s.gravity = w->gravity();
        s.solverIterations = solverIterationsOf(*w);
    }
    if (const zen::PhysicsWorld2D* w = zen::PhysicsWorld2D::current()) {
        s.gravity2D = w->gravity();
        std::tie(s.velocityIterations, s.positionIterations) = iterations2DOf(*w);
    }
    s.fixedStep = zen::Time::fixedDeltaTime();
    s.timeScale = zen::Time::timeScale();
    return s;
}

std::ostream& operator<<(std::ostream& os, const ProcessSettings& s) {
    return os << "gravity (" << s.gravity.x << ", " << s.gravity.y << ", " << s.gravity.z << "), 2D gravity ("
              << s.gravity2D.x << ", " << s.gravity2D.y << "), solver iterations " << s.solverIterations
              << ", 2D iterations " << s.velocityIterations << "/" << s.positionIterations << ", fixed step "
              << s.fixedStep << ", time scale " << s.timeScale;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Every registered scene

using EveryScene = CatalogueTest;

TEST_P(EveryScene, LoadsAndDrawsARealPictureAtBothQualityLevels) {
    zen::harness::Run run(optionsFor(GetParam().name));
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.stepFrames(30);
    const bool scene3D = has3DContent(run.engine().activeScene());
    const struct {
        const char* level;
        zen::RenderQuality quality;
    } levels[] = {{"low", zen::RenderQuality::low()}, {"high", zen::RenderQuality::high()}};
    for (const auto& l : levels) {
        auto shot = shoot(run, l.quality);
        if (!shot)
            GTEST_SKIP() << "no offscreen GL on this machine";
        const PictureLook look = lookOf(shot->picture);
        EXPECT_GT(look.colours, 24u) << l.level << ": a blank or nearly blank picture";
        EXPECT_LT(look.largestShare, 0.9f) << l.level << ": one flat colour covers the screen";
        if (scene3D) {
            EXPECT_GT(shot->sceneTriangles, 0)
                << l.level << ": the scene has a camera and renderers but drew nothing";
        }
    }
}

// Runs the binary itself twice, as separate processes, so no state of this process can tell them
// apart: the same seed and the same random input must give the same dump.
TEST_P(EveryScene, ReplaysTheSameRunFromTheSameSeedAndInput) {
    const std::string binary = std::string(ZEN_BINARY_DIR) + "/bin/zentovo";
    std::string dumps[2];
    for (int k = 0; k < 2; ++k) {
        const std::string out = path("dump" + std::to_string(k) + ".json");
        // The advertising id is the device's own, random on a first run: the test device keeps one.
        const std::string command = "'" + binary + "' --headless --prefs :memory: --scene '" +
                                    GetParam().name + "' --seed 11 --monkey 25 --frames 1500 --dump '" + out +
                                    "' --pref advertising_id=s:6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f" +
                                    " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        dumps[k] = text.str();
    }
    ASSERT_FALSE(dumps[0].empty());
    if (dumps[0] == dumps[1])
        return;
    // Say where they part: the first line that differs, under the object it belongs to.
    std::istringstream a(dumps[0]), b(dumps[1]);
    std::string la, lb, object;
    for (int line = 1; std::getline(a, la) && std::getline(b, lb); ++line) {
        if (la.find("\"path\"") != std::string::npos)
            object = la;
        if (la != lb) {
            ADD_FAILURE() << "the two runs part at line " << line << " (" << object << "):\n  " << la
                          << "\n  " << lb;
            return;
        }
    }
    ADD_FAILURE() << "one dump is longer than the other";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScene, ::testing::ValuesIn(catalogueScenes()), caseName);

// ---------------------------------------------------------------------------------------------------
// Every scene a menu card or random play can open

using OpenableScene = CatalogueTest;

TEST_P(OpenableScene, TheBackKeyAndTheBackControlBothReturnToTheMenu) {
    const struct {
        const char* way;
        bool escape, taps;
    } ways[] = {{"the back key", true, false}, {"a tap on a back control", false, true}};
    for (const auto& w : ways) {
        resetProcessState();
        zen::harness::Run run(optionsFor(GetParam().name));
        ASSERT_TRUE(run.ok()) << run.error()->text();
        run.stepFrames(30);
        const std::string how = goBack(run, w.escape, w.taps);
        EXPECT_FALSE(how.empty()) << w.way << " does not lead back to MainMenu; still in '" << sceneName(run)
                                  << "'";
    }
}

TEST_P(OpenableScene, AnswersTouchesDragsTiltsAndKeys) {
    // Steps one frame at a time; stops early, with the frames run, when the scene hands over to the
    // menu by itself (an intro), so the other run can be watched until just before it does.
    const auto runFor = [&](bool fiddling, int frames, int* handedOverAt) {
        resetProcessState();
        zen::harness::Run run(optionsFor(GetParam().name));
        EXPECT_TRUE(run.ok());
        run.stepFrames(30);
        if (fiddling)
            play(run, fiddle(3, 240, run.options().width, run.options().height));
        for (int f = 0; f < frames; ++f) {
            run.stepFrames(1);
            if (handedOverAt && sceneName(run) == "MainMenu") {
                *handedOverAt = f;
                return Observed{};
            }
        }
        EXPECT_EQ(sceneName(run), GetParam().name) << "the input left the scene";
        return observe(run);
    };
    int frames = 270, handedOverAt = -1;
    Observed idle = runFor(false, frames, &handedOverAt);
    if (handedOverAt >= 0) {
        ASSERT_GT(handedOverAt, 60) << "the scene leaves for the menu before a player can try it";
        frames = handedOverAt;
        idle = runFor(false, frames, nullptr);
    }
    const Observed played = runFor(true, frames, nullptr);
    const size_t changed = pixelsThatDiffer(idle.picture, played.picture);
    const size_t pixels = static_cast<size_t>(idle.picture.width) * idle.picture.height;
    const bool seen = pixels > 0 && changed > 64; // the renderer is deterministic: any real change
    EXPECT_TRUE(seen || played.sounds != idle.sounds || played.buzzes != idle.buzzes)
        << "taps, drags, tilts and arrow keys changed nothing a player sees, hears or feels ("
        << played.sounds.size() << " clips played, " << changed << " pixels changed)";
}

// Through the menu as a player goes: open the scene (its card, scrolled into view, or random play
// until it comes up), fiddle with it, go back; the menu must then hold what a fresh menu holds.
TEST_P(OpenableScene, LeavesTheProcessSettingsAtTheirDefaults) {
    const CatalogueScene& target = GetParam();
    zen::harness::Run run(optionsFor("MainMenu"));
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.stepFrames(3);
    const ProcessSettings defaults = settingsNow();
    const int w = run.options().width, h = run.options().height;
    const std::string middle = std::to_string(w / 2) + " " + std::to_string(h / 2);

    // The scene under test must stay while it is played; one that random play opened on the way
    // may go on as a player's taps take it (a game's menu into its game), and is left from there.
    auto visitAndReturn = [&](int round, bool target) {
        const std::string visited = sceneName(run);
        run.stepFrames(10);
        // Fed a few frames at a time and no longer once the scene has gone, so an intro that hands
        // over to the menu by itself is not followed by taps on the menu's cards.
        constexpr int kSlice = 5, kFrames = 320;
        // Only the scene under test is played; one met on the way is left at once (random play may
        // take many rounds to draw a scene without a card).
        std::istringstream lines(target ? fiddle(100 + round, 300, run.options().width, run.options().height)
                                        : std::string());
        std::vector<std::string> slices(target ? kFrames / kSlice : 0);
        for (std::string line; std::getline(lines, line);) {
            const int frame = std::stoi(line);
            const size_t k = static_cast<size_t>(frame / kSlice);
            slices.resize(std::max(slices.size(), k + 1));
            slices[k] += std::to_string(frame % kSlice) + line.substr(line.find(' ')) + "\n";
        }
        for (size_t k = 0; k < slices.size(); ++k) {
            if (sceneName(run) != visited) {
                play(run, "0 release\n"); // a press cut short must not stay held
                break;
            }
            if (!slices[k].empty())
                play(run, slices[k]);
            run.stepFrames(kSlice);
        }
        // An intro hands over to the menu by itself; a toy that went on to another scene is left too.
        const bool handedOver = sceneName(run) == "MainMenu";
        if (sceneName(run) != visited && !handedOver && target)
            ADD_FAILURE() << "playing in '" << visited << "' moved to '" << sceneName(run) << "'";
        const std::string how = handedOver ? "its own hand-over" : goBack(run);
        if (how.empty()) {
            ADD_FAILURE() << "no way back to the menu from '" << sceneName(run) << "'";
            return false;
        }
        run.stepFrames(3);
        EXPECT_EQ(settingsNow(), defaults) << "after leaving '" << visited << "' by " << how;
        return true;
    };

    if (target.hasCard) {
        const std::string card = "Card_" + target.name;
        ASSERT_NE(run.find(card), nullptr) << "the menu has no card " << card;
        // Scroll the list, the pointer over it, until the card sits in the middle half of the screen.
        play(run, "0 move " + middle + "\n");
        run.stepFrames(1);
        for (int step = 0; step < 600; ++step) { // the Games section lies below every toy
            const auto at = zen::locateUi(*run.find(card));
            if (at && at->y > h * 0.3f && at->y < h * 0.7f)
                break;
            play(run, std::string("0 scroll ") + (!at || at->y < h * 0.5f ? "-1" : "1") + "\n");
            run.stepFrames(2);
        }
        play(run, "0 click " + card + "\n");
        run.stepFrames(30);
        ASSERT_EQ(sceneName(run), target.name) << "a tap on " << card << " did not open it" << logTail();
        visitAndReturn(0, true);
        return;
    }
    for (int round = 0; round < 400; ++round) {
        // From the fourth visit the menu asks for a review; a player answers "Not now".
        if (zen::SceneObject* later = run.find("ReviewLater"); later && later->activeInHierarchy()) {
            play(run, "0 click ReviewLater\n");
            run.stepFrames(3);
        }
        play(run, "0 click RandomPlay\n");
        run.stepFrames(4);
        ASSERT_NE(sceneName(run), "MainMenu") << "random play opened nothing" << logTail();
        const bool hit = sceneName(run) == target.name;
        if (!visitAndReturn(round, hit) || hit)
            return;
    }
    ADD_FAILURE() << "random play never drew '" << target.name << "'";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OpenableScene, ::testing::ValuesIn(reachableScenes()), caseName);
