// SceneCatalogue: build index -> name -> builder, filled by each subsystem at start-up (app/ wires
// the calls). An index may be named before its builder exists: it loads nothing and says so.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    SceneBuilder builder; // empty: planned, not built yet
    bool landscape = false;
};

class SceneCatalogue {
public:
    static constexpr int kSceneCount = 69; // build indices 0..68

    // Names a slot (the plan); a later registerScene fills its builder.
    static void plan(int buildIndex, std::string name);
    static void registerScene(int buildIndex, std::string name, SceneBuilder builder, bool landscape = false);
    [[nodiscard]] static const SceneEntry* byIndex(int buildIndex);
    [[nodiscard]] static const SceneEntry* byName(std::string_view name);
    // A number means a build index, anything else a name.
    [[nodiscard]] static const SceneEntry* byNameOrIndex(std::string_view text);
    [[nodiscard]] static std::vector<SceneEntry> all(); // by build index
    static void clear();
};

} // namespace zen
