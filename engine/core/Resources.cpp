/*
 * Maps names to builder functions and creates scene objects from them. Instantiation spawns an
 * empty root, under the parent or in the active scene, and lets the builder fill it.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <map>

namespace zen {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, TemplateBuilder, std::less<>>& templates() {
    static std::map<std::string, TemplateBuilder, std::less<>> t;
    return t;
}

} // namespace

void Resources::registerTemplate(std::string name, TemplateBuilder builder) {
    // Registering a name again replaces its builder.
    templates()[std::move(name)] = std::move(builder);
}

bool Resources::has(std::string_view name) {
    return templates().find(name) != templates().end();
}

std::vector<std::string> Resources::names() {
    std::vector<std::string> out;
    for (auto& [name, b] : templates())
        out.push_back(name);
    return out;
}

void Resources::clear() {
    templates().clear();
}

SceneObject* Resources::instantiate(std::string_view name, SceneObject* parent) {
    auto it = templates().find(name);
    if (it == templates().end()) {
        // A string_view need not end in a null character, so its length is passed along.
        ZEN_LOG_ERROR("resources", "no template named '%.*s'", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    // For a name such as props/knife the object is called knife; without a slash the whole name is
    // used.
    Engine& engine = Engine::current();
    // The object takes the template's last path segment as its name, as a loaded asset would.
    std::string objectName(name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1));
    // Opened before the spawn so that it covers the builder as well. It nests inside the scope of
    // the overload below.
    BuildScope scope(engine);
    SceneObject& root = parent ? parent->spawnChild(objectName) : engine.activeScene().spawn(objectName);
    it->second(root);
    return &root;
}

SceneObject* Resources::instantiate(std::string_view name, vec3 position, quat rotation,
                                    SceneObject* parent) {
    Engine& engine = Engine::current();
    BuildScope scope(engine); // the pose is set before onCreate runs
    // An unknown name was already logged by this call, so null is simply passed on.
    SceneObject* o = instantiate(name, parent);
    if (o)
        o->transform().setPositionAndRotation(position, rotation);
    return o;
}

} // namespace zen
