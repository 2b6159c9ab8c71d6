/*
 * Implements the scene graph node: activation, reparenting, lookup by name and destruction. Each
 * object is owned by exactly one list, its parent's children or its scene's roots, and every move
 * takes it out of one list before putting it into another. Active state flows from parent to child
 * and is cached on each node, so a change of parent or of the own flag must be followed by a
 * refresh. Destruction first marks a tree and leaves the freeing to the engine.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace zen {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        ZEN_LOG_WARN("core", "%s: layer %d rejected (expected 0..31)", path().c_str(), layer);
        return;
    }
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under an inactive parent the refresh finds no change, so the new flag only takes effect once
    // the parent becomes active.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this node only through its cached state, so when that is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    Engine& engine = scene_->engine();
    for (size_t i = 0; i < components_.size(); ++i) // a hook may add components
        engine.refreshLiveness(*components_[i]);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActive(now);
}

// Position in the owning list, counting destroyed siblings that are not yet removed; -1 when that
// list does not hold this object.
int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = siblingIndex();
    if (from < 0)
        return;
    // The index is the final position, counted after the removal: moving A to 2 in A,B,C,D leaves
    // B,C,D, then gives B,C,A,D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}

namespace {
// The setter comes in as a function pointer because `scene_` is private: callers pass a lambda
// written inside a member function, which has the access this free function lacks.
void setSceneOfTree(SceneObject& o, Scene& scene, void (*set)(SceneObject&, Scene&)) {
    set(o, scene);
    for (size_t i = 0; i < o.childCount(); ++i)
        setSceneOfTree(o.child(i), scene, set);
}
} // namespace

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // An object is not its own descendant by isChildOf, so it is tested separately. Without this
    // check the tree would form a cycle that owns itself.
    if (parent == this || (parent && parent->isChildOf(*this))) {
        ZEN_LOG_ERROR("core", "%s: cannot become a child of its own descendant", path().c_str());
        return;
    }
    // Read the world pose before detaching, since it depends on the chain of parents about to
    // change.
    vec3 pos = transform_.position();
    quat rot = transform_.rotation();
    vec3 scale = transform_.lossyScale();

    std::unique_ptr<SceneObject> self = parent_ ? parent_->detachChild(*this) : scene_->release(*this);
    if (!self)
        return;
    if (parent) {
        if (&parent->scene() != scene_)
            setSceneOfTree(*self, parent->scene(), [](SceneObject& o, Scene& s) { o.scene_ = &s; });
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adopt(std::move(self));
    }
    transform_.markDirty();
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        vec3 parentScale = parent ? parent->transform().lossyScale() : vec3(1.f);
        // World scale 6 under a parent of scale 2 gives local scale 3. A parent axis of 0 cannot
        // be divided out, so the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
        transform_.setLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                  safeDiv(scale.z, parentScale.z)});
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject& SceneObject::spawnChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
    child->parent_ = this;
    // Taking over the parent's state keeps a child spawned under an inactive object inactive,
    // without a refresh.
    child->activeInHierarchy_ = activeInHierarchy_;
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

// Takes the first live match at each level and does not go back to try a later sibling of the same
// name. An empty path returns this object itself.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (auto& c : node->children_)
            if (!c->isDestroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        node = next;
    }
    return const_cast<SceneObject*>(node); // NOLINT: the graph is mutable through its nodes
}

SceneObject* SceneObject::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        // Skipping a destroyed child skips its whole subtree as well.
        if (c->isDestroyed())
            continue;
        if (c->name_ == name)
            return c.get();
        if (SceneObject* found = c->findDeep(name))
            return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // The engine is told last, when the component already knows its object and sits in the list.
    scene_->engine().componentAttached(ref);
}

void SceneObject::markTreeDestroyed() {
    markDestroyed();
    for (auto& c : components_)
        c->markDestroyed();
    for (auto& ch : children_)
        ch->markTreeDestroyed();
}

void SceneObject::destroy(float delay) {
    if (isDestroyed())
        return;
    Engine& engine = scene_->engine();
    if (delay > 0.f) {
        engine.destroyLater(Ref<SceneObject>(this), delay);
        return;
    }
    // Marking only sets flags and removes nothing from the lists, so lookups pass over the tree at
    // once while its memory stays until the engine frees it.
    markTreeDestroyed();
    engine.queueDestroy(*this);
}

void SceneObject::removeDestroyedComponents() {
    std::erase_if(components_, [](const auto& c) { return c->isDestroyed(); });
}

void SceneObject::dontDestroyOnLoad() {
    // Called on a child, this moves the whole tree from its root up, as only roots can change
    // scene by themselves.
    SceneObject* root = this;
    while (root->parent_)
        root = root->parent_;
    Scene& persistent = scene_->engine().persistentScene();
    if (root->scene_ == &persistent)
        return;
    std::unique_ptr<SceneObject> owned = root->scene_->release(*root);
    if (!owned)
        return;
    // The old scene must release the root first, because this overwrites the `scene_` pointer used
    // to reach it.
    setSceneOfTree(*owned, persistent, [](SceneObject& o, Scene& s) { o.scene_ = &s; });
    persistent.adopt(std::move(owned));
}

} // namespace zen
