/*
 * Holds the steps that PressFeedback::poll strings together: find the fingers, pick under each,
 * answer a taken press, or drain the meter when idle.
 */
#include "shell/kit/PressFeedback.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

namespace kit {

using namespace zen;

std::vector<vec2> PressFeedback::pointers() const {
    return shell::heldPointers(multiTouch);
}

std::optional<RaycastHit> PressFeedback::pickAt(vec2 point) {
    if (!camera)
        camera = Camera::main();
    if (!camera)
        return std::nullopt;
    std::optional<RaycastHit> hit = shell::pick(*camera, point, maxDistance, mask);
    // A hit without a collider counts as a miss, so a toy's onHit can rely on having one.
    if (hit && !hit->collider)
        return std::nullopt;
    return hit;
}

void PressFeedback::respond() const {
    shell::hapticPop();
    if (sound && (!onlyWithSoundOn || shell::UIHandler::isOnSound)) {
        // The pitch is worked out from basePitch each time, so variations do not add up: base 1
        // with variation 0.1 stays within 0.9 to 1.1.
        if (pitchVariation > 0.f)
            sound->setPitch(basePitch * Random::range(1.f - pitchVariation, 1.f + pitchVariation));
        sound->play();
    }
    if (meter)
        meter->raise(meter->popRise());
}

void PressFeedback::drain() const {
    if (meter)
        meter->drain(meter->DecreasePoint);
}

} // namespace kit
