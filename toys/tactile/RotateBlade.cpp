/*
 * Scales the rates by the frame's time, so the turn per second does not depend on frame rate.
 */
#include "toys/tactile/RotateBlade.h"

#include "engine/core/Time.h"

namespace toys::tactile {

void RotateBlade::onUpdate() {
    transform().rotate(zen::vec3(X, Y, Z) * zen::Time::deltaTime(), zen::Space::Self);
}

} // namespace toys::tactile
