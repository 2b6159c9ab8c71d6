/*
 * Finds the nearest squishy body at or above an object, and works out the push a press gives one
 * body part.
 */
#include "toys/squishy/Squishy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace toys::squishy {

using namespace zen;

Squishy* squishyOf(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (Squishy* s = t->object().get<Squishy>())
            return s;
    return nullptr;
}

vec3 pushAway(vec3 part, vec3 point, float pressure) {
    const vec3 d = part - point;
    const float s = glm::dot(d, d);
    const float dist = std::sqrt(s);
    // Too close to have a direction, and dividing by dist would blow up.
    if (dist <= 0.00001f)
        return vec3(0.f);
    // At distance 1, pressure 5 gives 5 / (4 + 1) = 1.
    return d * (pressure / (4.f * s + 1.f) / dist);
}

} // namespace toys::squishy
