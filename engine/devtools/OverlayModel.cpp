/*
 * Turns engine state into plain rows and numbers for the overlay to draw. Each function builds a
 * fresh result from what it is given or from the scene catalogue and keeps nothing between calls.
 * The object rows hold raw pointers into the scene, so they are good only while those objects
 * live.
 */
#include "engine/devtools/OverlayModel.h"

#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cctype>

namespace zen::devtools {
namespace {

// mean is only a running sum here; summariseFrames() divides it once the frames are in.
void add(PhaseSummary& s, double ms) {
    s.mean += ms;
    s.worst = std::max(s.worst, ms);
    s.last = ms;
}

bool containsFolded(std::string_view text, std::string_view part) {
    auto fold = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return fold(a) == fold(b); }) != text.end();
}

void collect(SceneObject& o, int depth, std::vector<ObjectRow>& out) {
    out.push_back({&o, depth});
    for (size_t i = 0; i < o.childCount(); ++i)
        collect(o.child(i), depth + 1, out);
}

} // namespace

FrameSummary summariseFrames(const std::vector<FrameCost>& costs, size_t window) {
    FrameSummary s;
    const size_t n = std::min(window, costs.size());
    // With 100 costs and a window of 30 this covers indices 70 to 99, oldest first, so last ends
    // up as the newest frame's cost.
    for (size_t i = costs.size() - n; i < costs.size(); ++i) {
        const FrameCost& c = costs[i];
        add(s.update, c.updateMs);
        add(s.physics, c.physicsMs);
        add(s.render, c.renderMs);
        add(s.total, c.updateMs + c.physicsMs + c.renderMs);
    }
    s.frames = int(n);
    if (n > 0)
        for (PhaseSummary* p : {&s.update, &s.physics, &s.render, &s.total})
            p->mean /= double(n);
    return s;
}

std::vector<ScenePick> pickableScenes(std::string_view filter) {
    std::vector<ScenePick> out;
    for (const SceneEntry& e : SceneCatalogue::all()) {
        if (!e.builder)
            continue;
        const std::string index = std::to_string(e.buildIndex);
        // rfind at position 0 can match only at the start: filter "1" keeps index 1 and 12 but not
        // 21, unless the name contains a 1.
        if (!filter.empty() && !containsFolded(e.name, filter) && index.rfind(filter, 0) != 0)
            continue;
        out.push_back({e.buildIndex, e.name});
    }
    return out;
}

std::vector<ObjectRow> objectRows(const Scene& scene) {
    std::vector<ObjectRow> out;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        collect(scene.root(i), 0, out);
    return out;
}

} // namespace zen::devtools
