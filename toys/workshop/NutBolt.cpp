/*
 * Turns one-finger swipes into steps of a nut along its bolt. onUpdate notes where the touch began
 * and, when it ends, compares the sideways travel with kMinSwipePixels and calls RotateAndMove
 * once, so a long swipe gives the same single step as a short one. RotateAndMove turns the nut,
 * moves it along its own y axis, clamps its local y to the bolt and clicks if it really moved.
 */
#include "toys/workshop/NutBolt.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace toys::workshop {

using namespace zen;

void NutBolt::RotateAndMove(float rotationAngle, float yChange) {
    if (!Nut)
        return;
    float speed = swipeSpeed;
    // Written as a negated comparison so that NaN is caught along with zero and negatives;
    // isfinite catches infinity. The fallback of 1 keeps the division below finite, and the flag
    // limits the warning to one per component.
    if (!(speed > 0.f) || !std::isfinite(speed)) {
        if (!warnedSpeed_)
            ZEN_LOG_WARN("workshop", "NutBolt '%s': swipeSpeed %g is not above 0; moving at 1",
                         object().name().c_str(), static_cast<double>(swipeSpeed));
        warnedSpeed_ = true;
        speed = 1.f;
    }
    Transform& t = Nut->transform();
    // onUpdate passes rotationSpeed as the angle, so at the default 50 one step is 50 * 50 * frame
    // time, about 42 degrees in a 1/60 s frame.
    t.rotate(vec3(0.f, 1.f, 0.f), Time::deltaTime() * rotationAngle * rotationSpeed);
    const vec3 before = t.localPosition();
    t.translate(vec3(0.f, yChange / speed, 0.f), Space::Self);
    vec3 p = t.localPosition();
    p.y = std::clamp(p.y, lowestY, highestY);
    t.setLocalPosition(p);
    // Compared after the clamp, so a swipe against either end still turns the nut but makes no
    // sound.
    if (turnSound && p != before)
        turnSound->play();
}

void NutBolt::onUpdate() {
    if (Input::touchCount() <= 0)
        return;
    const Touch touch = Input::getTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        touchStartPos = touchEndPos = touch.position;
        isSwiping = true;
        break;
    case TouchPhase::Moved:
        touchEndPos = touch.position;
        break;
    case TouchPhase::Ended:
        if (touch.beganThisFrame) { // down and up within one frame: a tap from here
            touchStartPos = touch.position;
            isSwiping = true;
        }
        if (isSwiping) {
            // The lift's own travel decides: a tap must not replay the swipe before it.
            touchEndPos = touch.position;
            // Only x counts, so a vertical swipe does nothing, and neither does a travel of
            // exactly 24 pixels.
            const float d = touchEndPos.x - touchStartPos.x;
            if (d > kMinSwipePixels)
                RotateAndMove(rotationSpeed, -yPositionChange);
            else if (d < -kMinSwipePixels)
                RotateAndMove(-rotationSpeed, yPositionChange);
            isSwiping = false;
        }
        break;
    default:
        break;
    }
}

void NutBolt::inspect(Inspector& out) const {
    out.field("isSwiping", isSwiping);
    out.field("nutY", Nut ? Nut->transform().localPosition().y : 0.f);
    out.field("nutTurn", Nut ? Nut->transform().localEulerAngles().y : 0.f);
}

} // namespace toys::workshop
