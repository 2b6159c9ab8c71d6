/*
 * Turns one layer by rotating its centre piece, either with the pointer or towards an angle given
 * by StartAutoRotate. Both ways end in AutoRotate, which eases to targetQuaternion, puts the layer
 * down, has the faces read again and frees the shared busy flag. Rotate does not pick the layer
 * up, so its pieces must already hang under the centre, while StartAutoRotate does this itself.
 * Neither of them sets CubeState::autoRotating.
 */
#include "games/cube/PivotRotationCube.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/cube/ReadCube.h"

#include <cmath>

namespace games::cube {

using namespace zen;

float snapToRightAngle(float degrees) {
    return std::nearbyint(degrees / 90.f) * 90.f;
}

void PivotRotationCube::onStart() {
    if (!readCube)
        readCube = object().scene().findComponent<ReadCube>();
    if (!cubeState)
        cubeState = object().scene().findComponent<CubeState>();
}

// The centre's offset from the cube's middle gives the layer axis. The fallback avoids normalising
// a zero vector.
vec3 PivotRotationCube::outward() const {
    const vec3 p = transform().localPosition();
    return glm::length(p) > 1e-4f ? glm::normalize(p) : vec3(0.f, 1.f, 0.f);
}

void PivotRotationCube::Rotate(const Side& side) {
    activeSide = side;
    mouseRef = Input::mousePosition();
    dragging = true;
    restRotation_ = transform().localRotation();
    dragAngle_ = 0.f;
}

void PivotRotationCube::StartAutoRotate(const Side& side, float angle) {
    if (cubeState)
        cubeState->PickUp(side);
    // Points inward, so a positive angle here turns the opposite way to a positive drag about
    // outward().
    localForward = -transform().localPosition();
    const vec3 axis = glm::length(localForward) > 1e-4f ? glm::normalize(localForward) : vec3(0.f, -1.f, 0.f);
    targetQuaternion = angleAxis(angle, axis) * transform().localRotation();
    activeSide = side;
    autoRotating = true;
}

void PivotRotationCube::onLateUpdate() {
    if (dragging && !autoRotating) {
        if (Input::touchCount() >= 2) {
            // A second finger means the whole cube is being swung: give the layer back.
            targetQuaternion = restRotation_;
            dragAngle_ = 0.f;
            dragging = false;
            autoRotating = true;
        } else {
            SpinSide();
            // Testing the held state too ends the drag even if the release event was not seen.
            if (Input::getMouseButtonUp(0) || !Input::getMouseButton(0)) {
                dragging = false;
                RotateToRightAngle();
            }
        }
    }
    if (autoRotating)
        AutoRotate();
}

void PivotRotationCube::SpinSide() {
    const vec2 mouse = Input::mousePosition();
    // Moving by 30 in x and 20 in y gives 50, which at 0.4 is 20 degrees.
    const float d = (mouse.x - mouseRef.x) + (mouse.y - mouseRef.y);
    // About the face's outward axis in the cube's frame: the same as the centre's own axis while the
    // cube sits as built, and still the right layer axis after the whole cube was swung.
    const float angle = d * senstivity;
    const vec3 axis = outward();
    rotation = axis * angle;
    dragAngle_ += angle;
    transform().setLocalRotation(angleAxis(angle, axis) * transform().localRotation());
    mouseRef = mouse;
}

void PivotRotationCube::RotateToRightAngle() {
    // Built from the rotation at the start of the drag, so small steps leave no error in the
    // target: a drag of 130 degrees snaps to 90.
    targetQuaternion = angleAxis(snapToRightAngle(dragAngle_), outward()) * restRotation_;
    dragAngle_ = 0.f;
    autoRotating = true;
}

void PivotRotationCube::AutoRotate() {
    dragging = false;
    Transform& t = transform();
    // At speed 300 a frame of 1/60 second turns 5 degrees.
    t.setLocalRotation(rotateTowards(t.localRotation(), targetQuaternion, speed * Time::deltaTime()));
    if (angleBetween(t.localRotation(), targetQuaternion) > 1.f)
        return;
    t.setLocalRotation(targetQuaternion);
    // The order matters: the pieces must be settled before the faces are read, and the busy flag
    // falls last so that the next turn finds fresh lists.
    if (cubeState)
        cubeState->PutDown(activeSide, object().parent());
    if (readCube)
        readCube->ReadState();
    autoRotating = false;
    dragging = false;
    CubeState::autoRotating = false;
}

void PivotRotationCube::inspect(Inspector& out) const {
    out.field("dragging", dragging);
    out.field("autoRotating", autoRotating);
}

} // namespace games::cube
