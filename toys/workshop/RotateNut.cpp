/*
 * Turns the object to follow a mouse drag. onStart stores the first pose, and while the button is
 * held onUpdate has targetFor work out the pose the drag asks for, then turns towards it at no
 * more than rotationSpeed. Each target starts from the first pose, so a new drag does not add to
 * the one before, and the turning stops where it is on release.
 */
#include "toys/workshop/RotateNut.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace toys::workshop {

using namespace zen;

void RotateNut::onStart() {
    initialRotation = targetRotation = transform().rotation();
}

quat RotateNut::targetFor(quat initial, vec3 swipe, vec3 cameraForward) {
    vec3 axis = glm::cross(swipe, cameraForward);
    const float len = glm::length(axis);
    // A press without movement, or a swipe along the view direction, has no usable axis; zero
    // marks that case and avoids dividing by almost nothing.
    axis = len > 0.00001f ? axis / len : vec3(0.f);
    // A 150 pixel drag gives 150 / 300 * 360 = 180 degrees; beyond 300 pixels the angle stays at
    // 360.
    const float angle = std::min(glm::length(swipe), maxSwipeDistance) / maxSwipeDistance * 360.f;
    if (axis == vec3(0.f))
        return initial;
    return angleAxis(angle, axis) * initial;
}

void RotateNut::onUpdate() {
    if (Input::getMouseButtonDown(0)) {
        touchStartPos = vec3(Input::mousePosition(), 0.f);
        isSwiping = true;
    }
    if (Input::getMouseButton(0) && isSwiping) {
        touchEndPos = vec3(Input::mousePosition(), 0.f);
        const Camera* cam = Camera::main();
        const vec3 forward = cam ? cam->transform().forward() : vec3(0.f, 0.f, 1.f);
        targetRotation = targetFor(initialRotation, touchEndPos - touchStartPos, forward);
        const quat now = transform().rotation();
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. This close to the target the pose is simply set.
        if (std::fabs(glm::dot(now, targetRotation)) > 0.999999f)
            transform().setRotation(targetRotation);
        else
            transform().setRotation(rotateTowards(now, targetRotation, rotationSpeed * Time::deltaTime()));
    }
    if (Input::getMouseButtonUp(0))
        isSwiping = false;
}

void RotateNut::inspect(Inspector& out) const {
    out.field("isSwiping", isSwiping);
    out.field("offStart", angleBetween(transform().rotation(), initialRotation));
    out.field("toTarget", angleBetween(transform().rotation(), targetRotation));
}

} // namespace toys::workshop
