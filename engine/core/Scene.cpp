/*
 * Holds the root objects of one scene and passes their ownership in and out, so that a tree can
 * move to another scene or under a parent; name searches skip roots already marked destroyed but
 * not yet freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace zen {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::spawn(std::string name) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *o;
    roots_.push_back(std::move(o));
    return ref;
}

SceneObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->isDestroyed() || r->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        // A miss under this root moves on to the next root of the same name: with two roots "A",
        // "A/b" is found even if only the second has a child "b".
        if (SceneObject* found = r->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* Scene::findDeep(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->isDestroyed())
            continue;
        if (r->name() == name)
            return r.get();
        if (SceneObject* found = r->findDeep(name))
            return found;
    }
    return nullptr;
}

void Scene::adopt(std::unique_ptr<SceneObject> root) {
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// `sorted` must be in ascending pointer order, as the binary search relies on it. Erasing a root
// frees its whole tree.
void Scene::freeRoots(const std::vector<SceneObject*>& sorted) {
    std::erase_if(roots_, [&](const std::unique_ptr<SceneObject>& r) {
        return std::binary_search(sorted.begin(), sorted.end(), r.get());
    });
}

} // namespace zen
