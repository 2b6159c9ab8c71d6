/*
 * Swings the whole cube while it is held and eases it to the orientation of a separate target
 * object. onUpdate reduces two fingers or the secondary button to a press, a hold and a release;
 * the release calls swipe, which turns the target by a quarter, and Drag then moves the cube. When
 * it comes to rest the faces are read again, unless a layer is turning.
 */
#include "games/cube/RotateCube.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/cube/CubeState.h"
#include "games/cube/ReadCube.h"

namespace games::cube {

using namespace zen;

bool RotateCube::atRest() const {
    if (held_ || !target)
        return !held_;
    // The limit allows about 0.16 degrees, and the absolute value accepts q and -q as the same
    // rotation.
    return std::abs(glm::dot(transform().rotation(), target->transform().rotation())) > 0.999999f;
}

void RotateCube::swipe(vec2 from, vec2 to) {
    firstPressPos = from;
    secondPressPos = to;
    const vec2 s = to - from;
    currentSwipe = glm::length(s) > 1e-5f ? glm::normalize(s) : vec2(0.f);
    if (!target)
        return;
    // A direction within 30 degrees of horizontal turns about y: (-100, 20) becomes about (-0.98,
    // 0.2) and gives +90. Steeper ones choose by quadrant, and a zero or exactly vertical swipe
    // leaves the target alone.
    const float x = currentSwipe.x, y = currentSwipe.y;
    vec3 turn{0.f};
    if (x < 0.f && y > -0.5f && y < 0.5f)
        turn = {0.f, 90.f, 0.f};
    else if (x > 0.f && y > -0.5f && y < 0.5f)
        turn = {0.f, -90.f, 0.f};
    else if (y > 0.f && x < 0.f)
        turn = {90.f, 0.f, 0.f};
    else if (y > 0.f && x > 0.f)
        turn = {0.f, 0.f, -90.f};
    else if (y < 0.f && x < 0.f)
        turn = {0.f, 0.f, 90.f};
    else if (y < 0.f && x > 0.f)
        turn = {-90.f, 0.f, 0.f};
    else
        return;
    Transform& t = target->transform();
    // Multiplying on the left turns about the world axes, however the cube already lies.
    t.setRotation(quatFromEuler(turn) * t.rotation());
}

void RotateCube::onStart() {
    if (!readCube)
        readCube = object().scene().findComponent<ReadCube>();
}

void RotateCube::onUpdate() {
    const std::vector<Touch> touches = Input::touches();
    vec2 pointer = Input::mousePosition();
    // A layer turn owns the cube until it is put down; the swing waits for it.
    const bool layerBusy = CubeState::autoRotating;
    bool down = false, held = false, up = false, fingersLifted = false;
    if (touches.size() >= 2) {
        pointer = (touches[0].position + touches[1].position) * 0.5f;
        // Two fingers that land during a layer turn start the swing once that turn is over.
        down = !twoFingers_ && !layerBusy;
        held = twoFingers_ || down;
        twoFingers_ = held;
    } else if (twoFingers_) {
        up = fingersLifted = true;
        twoFingers_ = false;
    } else {
        down = Input::getMouseButtonDown(1) && !layerBusy;
        // A button press refused during a layer turn stays refused until the button is pressed
        // again.
        held = Input::getMouseButton(1) && (held_ || down);
        up = held_ && !held;
    }
    if (down) {
        firstPressPos = pointer;
        // Makes the first drag step zero, so the cube does not jump.
        previousMousePosition = vec3(pointer, 0.f);
    }
    // Must run before Drag, which overwrites previousMousePosition.
    if (up) // lifted fingers leave no position behind: the swipe ends where they were last seen
        swipe(firstPressPos, fingersLifted ? vec2(previousMousePosition) : pointer);
    held_ = held;
    Drag(held, pointer);
}

void RotateCube::Drag(bool held, vec2 pointer) {
    Transform& t = transform();
    if (held) {
        // A tenth of a degree per pixel, so 50 pixels turn 5 degrees.
        mouseDelta = (vec3(pointer, 0.f) - previousMousePosition) * 0.1f;
        t.setRotation(quatFromEuler(vec3(mouseDelta.y, -mouseDelta.x, 0.f)) * t.rotation());
    } else if (target && !atRest()) {
        const quat goal = target->transform().rotation();
        t.setRotation(rotateTowards(t.rotation(), goal, speed * Time::deltaTime()));
        if (angleBetween(t.rotation(), goal) < 0.5f) {
            // Landing exactly on the goal makes atRest() true, so the reading below is not
            // repeated in the next frame.
            t.setRotation(goal);
            // The map should show the faces as they now sit.
            if (readCube && !CubeState::autoRotating)
                readCube->ReadState();
        }
    }
    previousMousePosition = vec3(pointer, 0.f);
}

void RotateCube::inspect(Inspector& out) const {
    out.field("atRest", atRest());
    out.field("held", held_);
}

} // namespace games::cube
