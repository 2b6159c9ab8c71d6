/*
 * Counts the fingers that land on the tagged target and turns a dial to match. onUpdate() follows
 * touch phases and keeps counted_, the ids that raised touchCount, while onFixedUpdate() eases the
 * dial towards the angle for that count. The two halves share only touchCount, so the dial goes on
 * settling after the touches stop changing.
 */
#include "toys/tactile/TouchCount.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

#include <algorithm>

namespace toys::tactile {

using namespace zen;

void TouchCount::onStart() {
    myCam = Camera::main();
    Haptics::current().initialise();
}

bool TouchCount::onTarget(vec2 screen) const {
    if (!myCam)
        return false;
    const std::optional<RaycastHit> hit = shell::pick(*myCam, screen, 1e30f, kAllLayers);
    // Only the object the pick returns is tested, so a finger that hits something else there is
    // not on the target.
    return hit && hit->object->compareTag(targetTag);
}

void TouchCount::onUpdate() {
    const std::vector<Touch> touches = Input::touches();
    // Forgets ids that are no longer among the touches. A stale id would make a new finger with
    // the same id look already known, and it would not be counted.
    std::erase_if(counted_, [&](int id) {
        return std::none_of(touches.begin(), touches.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    });
    if (touches.empty())
        touchCount = 0;
    if (touches.size() > static_cast<size_t>(kMaxFingers))
        return;
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            const bool known = std::find(counted_.begin(), counted_.end(), t.fingerId) != counted_.end();
            if (!known && !hold && onTarget(t.position)) {
                ++touchCount;
                counted_.push_back(t.fingerId);
                if (shell::UIHandler::isOnSound && weightAudioSource)
                    weightAudioSource->play();
                shell::hapticPop();
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            const auto it = std::find(counted_.begin(), counted_.end(), t.fingerId);
            // A finger that never raised the count, because it began off the target or during
            // hold, must not lower it.
            if (it == counted_.end())
                continue;
            counted_.erase(it);
            if (onTarget(t.position)) {
                --touchCount;
                if (shell::UIHandler::isOnSound && weightAudioSource)
                    weightAudioSource->play();
            }
        }
    }
}

void TouchCount::onFixedUpdate() {
    // One notch per finger: three fingers ask for 135 degrees and seven for 315. A count outside
    // 0..7 leaves the dial where it is.
    if (touchCount >= 0 && touchCount <= kMaxFingers)
        RotateNumericalRotator(static_cast<float>(touchCount) * kNotchDegrees);
}

void TouchCount::RotateNumericalRotator(float rotationAngle) {
    if (!numericalRotator)
        return;
    Transform& dial = numericalRotator->transform();
    const quat from = dial.rotation();
    quat to = angleAxis(rotationAngle, vec3(0.f, 0.f, 1.f));
    // A quaternion and its negative are the same rotation, but blending between opposite signs
    // takes the long way. From 0 to 315 degrees the dot product is negative, so the flip makes the
    // dial go 45 degrees backwards.
    if (glm::dot(from, to) < 0.f)
        to = -to; // blend the short way round
    // The clamp stops a long step from overshooting. At speed 10 a step of 0.02 s covers 0.2 of
    // the remaining way.
    const float t = clamp01(Time::deltaTime() * rotationSpeed);
    // Blending the components one by one shortens the quaternion, so it is normalised to remain a
    // pure rotation.
    dial.setRotation(glm::normalize(
        quat(lerp(from.w, to.w, t), lerp(from.x, to.x, t), lerp(from.y, to.y, t), lerp(from.z, to.z, t))));
}

void TouchCount::inspect(Inspector& out) const {
    out.field("touchCount", touchCount);
    out.field("hold", hold);
    out.field("dialDegrees", numericalRotator ? numericalRotator->transform().eulerAngles().z : 0.f);
}

} // namespace toys::tactile
