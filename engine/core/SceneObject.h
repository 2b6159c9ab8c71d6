// SceneObject: a named node of the scene graph with a transform, children and components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }

    // Hierarchy.
    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] SceneObject& child(size_t i) const { return *children_[i]; }
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world pose is kept, otherwise the local one.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    [[nodiscard]] bool isChildOf(const SceneObject& ancestor) const;
    SceneObject& spawnChild(std::string name);
    // "a/b/c": a path of direct child names below this object.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    // The first descendant (depth first) with this name.
    [[nodiscard]] SceneObject* findDeep(std::string_view name) const;
    // "Root/a/b" from the scene root.
    [[nodiscard]] std::string path() const;

    // Components.
    template <class T, class... Args> T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> [[nodiscard]] T* get() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    template <class T> [[nodiscard]] T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = get<T>())
            return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (T* t : getAll<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }
    template <class T> [[nodiscard]] std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T> [[nodiscard]] T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>())
                return t;
        return nullptr;
    }
    [[nodiscard]] size_t componentCount() const { return components_.size(); }
    [[nodiscard]] Component& component(size_t i) const { return *components_[i]; }

    // Removed at the end of the frame (or after `delay` seconds of scaled time); every Ref to it,
    // its components and its children reads empty at once.
    void destroy(float delay = 0.f);
    // Keeps this root object alive across scene changes.
    void dontDestroyOnLoad();

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void markTreeDestroyed();
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);
    void removeDestroyedComponents();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace zen
