/*
 * Turns pressed pointers into physics hits for the toys: heldPointers gathers screen points and
 * pick casts one of them through the camera into the physics world.
 */
#include "shell/PointerPick.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/UIHandler.h"

namespace shell {

using namespace zen;

std::vector<vec2> heldPointers(bool multiTouch) {
    std::vector<vec2> points;
    for (const Touch& t : Input::touches()) {
        // A finished touch is dropped unless it also began this frame, which keeps quick taps.
        const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (over && !t.beganThisFrame)
            continue;
        points.push_back(t.position);
        // Stops after the first touch kept, so a finished one ahead of it does not use up the
        // single place.
        if (!multiTouch)
            break;
    }
    // A mouse held without a touch record (no input system feeding touches) still presses.
    if (points.empty() && (Input::getMouseButton(0) || Input::getMouseButtonDown(0)))
        points.push_back(Input::mousePosition());
    return points;
}

std::optional<RaycastHit> pick(const Camera& camera, vec2 screen, float maxDistance, uint32_t mask) {
    // Without a physics world every pick is a miss.
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world)
        return std::nullopt;
    const Ray ray = camera.screenPointToRay(screen);
    RaycastHit hit;
    if (!world->raycast(ray.origin, ray.direction, hit, maxDistance, mask) || !hit.object)
        return std::nullopt;
    return hit;
}

void hapticPop() {
    if (UIHandler::isOnVibrate)
        Haptics::current().pop();
}

} // namespace shell
