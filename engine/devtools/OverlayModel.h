// What the developer overlay shows, gathered from the engine without ImGui: frame cost summaries,
// the scenes that can be loaded, and the object tree flattened depth first.
#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace zen::devtools {

struct PhaseSummary {
    double last = 0, mean = 0, worst = 0; // ms
};

struct FrameSummary {
    int frames = 0; // how many of the latest frames the summary covers
    PhaseSummary update, physics, render, total;
};

// The latest `window` frames (all when fewer were run).
[[nodiscard]] FrameSummary summariseFrames(const std::vector<FrameCost>& costs, size_t window);

struct ScenePick {
    int buildIndex = -1;
    std::string name;
};

// Catalogue entries that have a builder, by build index; `filter` keeps names containing it
// (any case) or an index that starts with it.
[[nodiscard]] std::vector<ScenePick> pickableScenes(std::string_view filter = {});

struct ObjectRow {
    SceneObject* object = nullptr;
    int depth = 0;
};

// Every object of the scene, parents before children, roots in order.
[[nodiscard]] std::vector<ObjectRow> objectRows(const Scene& scene);

} // namespace zen::devtools
