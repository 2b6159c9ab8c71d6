// Small helpers the toys share.
#pragma once

#include "engine/core/Transform.h"

#include <functional>
#include <utility>

namespace shell::Utils {

struct KelvoExtensionMethods {
    // Calls the action if one is set; an empty action is skipped.
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& action, Args... args) {
        if (action)
            action(std::forward<Args>(args)...);
    }
    // Sets the world y of a transform, keeping x and z.
    static void ChangePositionY(zen::Transform& transform, float y) {
        zen::vec3 p = transform.position();
        p.y = y;
        transform.setPosition(p);
    }
};

} // namespace shell::Utils
