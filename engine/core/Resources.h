// Resources: templates ("prefabs") registered by resource name, so that a scene can instantiate
// "HumanPlayer1" or "LevelDatas/Level3" by the name it was given.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class SceneObject;
class Scene;

// Builds the template's objects under `root`, which the caller has already spawned and named.
using TemplateBuilder = std::function<void(SceneObject& root)>;

class Resources {
public:
    static void registerTemplate(std::string name, TemplateBuilder builder);
    [[nodiscard]] static bool has(std::string_view name);
    [[nodiscard]] static std::vector<std::string> names(); // sorted
    static void clear();

    // A new object built from the template, in the scene being built or else the active scene,
    // under `parent` when given. Null (and a log line) when no template has that name.
    static SceneObject* instantiate(std::string_view name, SceneObject* parent = nullptr);
    static SceneObject* instantiate(std::string_view name, vec3 position, quat rotation,
                                    SceneObject* parent = nullptr);
};

} // namespace zen
