/*
 * Keeps a Ref to each object it made, whether in use or not. There is no separate free list: being
 * inactive is what marks an object as available, so deactivating one elsewhere also returns it.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Resources.h"

namespace zen {

ObjectPool ObjectPool::ofTemplate(std::string name, Ref<SceneObject> parent) {
    // Holding a Ref lets the pool outlive the parent; after that, new objects go into the active
    // scene.
    return ObjectPool([name = std::move(name), parent]() -> SceneObject* {
        return Resources::instantiate(name, parent.get());
    });
}

void ObjectPool::prune() {
    std::erase_if(items_, [](const Ref<SceneObject>& r) { return !r; });
}

SceneObject* ObjectPool::get() {
    // Must come first, since the loop dereferences each entry.
    prune();
    for (auto& r : items_)
        if (!r->activeSelf()) {
            r->setActive(true);
            return r.get();
        }
    SceneObject* o = factory_();
    if (o)
        items_.emplace_back(o);
    return o;
}

void ObjectPool::release(SceneObject& o) {
    o.setActive(false);
}

// Adds count objects on top of those already pooled.
void ObjectPool::prewarm(int count) {
    for (int i = 0; i < count; ++i)
        if (SceneObject* o = factory_()) {
            o->setActive(false);
            items_.emplace_back(o);
        }
}

size_t ObjectPool::size() {
    prune();
    return items_.size();
}

size_t ObjectPool::activeCount() {
    prune();
    size_t n = 0;
    for (auto& r : items_)
        n += r->activeSelf() ? 1 : 0;
    return n;
}

} // namespace zen
