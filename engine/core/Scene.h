// Scene: the root objects of one loaded scene. Builders fill it; the engine owns it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }

    SceneObject& spawn(std::string name);
    // "Canvas/Panel/Button": a root's name, then child names.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    // The first object with this name anywhere in the scene (depth first, roots in order).
    [[nodiscard]] SceneObject* findDeep(std::string_view name) const;
    [[nodiscard]] size_t rootCount() const { return roots_.size(); }
    [[nodiscard]] SceneObject& root(size_t i) const { return *roots_[i]; }
    template <class T> [[nodiscard]] T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (!r->isDestroyed())
                if (T* t = r->getInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->isDestroyed())
                r->collectInChildren<T>(out, includeInactive);
        return out;
    }

    // True while a background load holds this scene back from activation.
    [[nodiscard]] bool lifecycleHeld() const { return lifecycleHeld_; }

private:
    friend class Engine;
    friend class SceneObject;
    void adopt(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> release(SceneObject& root);
    // Frees these roots of this scene in one pass, keeping the others in order; `sorted` is sorted.
    void freeRoots(const std::vector<SceneObject*>& sorted);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool lifecycleHeld_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<Component>> pendingCreate_;
};

} // namespace zen
