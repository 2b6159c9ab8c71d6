/*
 * Clamps the position in the late update, after ordinary updates have moved the object, and writes
 * it back only if it changed. Each range holds its minimum in x and its maximum in y, and the
 * minimum must not be the larger.
 */
#include "games/bowling/Constraint.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace games::bowling {

void Constraint::onLateUpdate() {
    zen::vec3 p = transform().position();
    const zen::vec3 before = p;
    if (constraintX)
        p.x = std::clamp(p.x, xAxis.x, xAxis.y);
    if (constraintY)
        p.y = std::clamp(p.y, yAxis.x, yAxis.y);
    if (constraintZ)
        p.z = std::clamp(p.z, zAxis.x, zAxis.y);
    if (p != before)
        transform().setPosition(p);
}

} // namespace games::bowling
