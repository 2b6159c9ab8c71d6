// ObjectPool: reuses objects that churn (reveal dots, knives, cream pieces) instead of destroying
// them. Released objects are deactivated; get() reactivates one or makes a new one.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <vector>

namespace zen {

class ObjectPool {
public:
    using Factory = std::function<SceneObject*()>;
    explicit ObjectPool(Factory factory) : factory_(std::move(factory)) {}
    // A pool of a registered template, instantiated under `parent`.
    static ObjectPool ofTemplate(std::string name, Ref<SceneObject> parent = {});

    // An active object; null only if the factory fails.
    SceneObject* get();
    void release(SceneObject& o);
    void prewarm(int count);
    [[nodiscard]] size_t size(); // live pooled objects, active or not
    [[nodiscard]] size_t activeCount();

private:
    void prune(); // forget objects destroyed by someone else

    Factory factory_;
    std::vector<Ref<SceneObject>> items_;
};

} // namespace zen
