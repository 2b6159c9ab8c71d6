/*
 * Turns an object about an axis by dragging, keeping a logical angle apart from the rotation
 * shown. Finger movement and setAngle both change angle_ within the limits; onUpdate then reports
 * the difference from reported_ once and eases the transform toward goal(). onStart must store the
 * base rotation before goal() is meaningful, since the angle and tilt are applied on top of it.
 */
#include "engine/interact/SelectableDial.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
// Closer than this to the centre the finger's direction says nothing.
constexpr float kDeadRadiusPx = 6.f;
} // namespace

void SelectableDial::onStart() {
    base_ = transform().localRotation();
}

quat SelectableDial::goal() const {
    // Normalizing a zero axis would give NaN, so a near-zero one falls back to Y.
    const vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : vec3(0.f, 1.f, 0.f);
    // The rightmost factor acts first: the turn about the axis, then the tilt, then the starting
    // pose. tilt.y is not used.
    return base_ * quatFromEuler(vec3(tilt.x, 0.f, tilt.z)) * angleAxis(angle_, a);
}

void SelectableDial::setAngle(float degrees) {
    // A NaN would pass through the clamp and stay, because later turns add to angle_.
    if (!std::isfinite(degrees)) {
        ZEN_LOG_WARN("input", "%s: dial angle %g refused; it stays %g", object().path().c_str(),
                     double(degrees), double(angle_));
        return;
    }
    // std::clamp needs its low bound no higher than its high one. With minAngle 30 and maxAngle 10
    // both become 10, so the maximum wins.
    angle_ = std::clamp(degrees, std::min(minAngle, maxAngle), maxAngle);
}

void SelectableDial::rebase(float degrees) {
    setAngle(degrees);
    // Matching reported_ to the stored angle keeps the next update from announcing this change. It
    // copies angle_, not degrees, since the request may have been clamped or refused.
    reported_ = angle_;
}

void SelectableDial::setMaxAngle(float degrees) {
    if (std::isnan(degrees))
        return;
    // Infinity is accepted and means no upper limit.
    maxAngle = degrees;
    setAngle(angle_);
}

void SelectableDial::turnBy(float degrees) {
    // The clamp comes before the wrap, so a full turn is removed only when the limits let the
    // angle reach 360 either way.
    setAngle(angle_ + degrees);
    if (!wrap)
        return;
    // The report compares with the previous angle, so it moves by the same full turn.
    if (angle_ >= 360.f || angle_ <= -360.f) {
        // From 350, a turn of 20 gives 370, then 10; reported_ goes from 350 to -10, so the
        // reported step is still 20.
        const float turn = angle_ >= 360.f ? 360.f : -360.f;
        angle_ -= turn;
        reported_ -= turn;
    }
}

bool SelectableDial::picks(vec2 screen) const {
    const Camera* cam = Camera::main();
    if (!layerMask || !cam)
        return false;
    // The nearest dial above the part hit takes the finger, so a gear on the cube turns alone.
    SceneObject* hit = pickObject(*cam, screen, layerMask);
    return hit && hit->getInParent<SelectableDial>() == this;
}

float SelectableDial::fingerBearing(vec2 screen, bool& usable) const {
    usable = false;
    const Camera* cam = Camera::main();
    if (!cam)
        return 0.f;
    const vec2 centre = vec2(cam->worldToScreenPoint(transform().position()));
    const vec2 d = screen - centre;
    usable = glm::length(d) >= kDeadRadiusPx;
    return std::atan2(d.y, d.x) * kRad2Deg;
}

void SelectableDial::onUpdate() {
    switch (finger_.poll([&](const Touch& t) { return picks(t.position); })) {
    case FingerEvent::Began:
        // A grab inside the dead radius gives no usable bearing; the first usable one then only
        // sets the reference and turns nothing.
        bearing_ = fingerBearing(finger_.position(), bearingUsable_);
        onDragBegin.invoke();
        break;
    case FingerEvent::Held:
        if (input == DialInput::Horizontal) {
            // Moving 10 pixels toward +x at 0.5 degrees per pixel turns the dial by -5.
            turnBy(-finger_.delta().x * degreesPerPixel);
        } else {
            bool usable = false;
            const float bearing = fingerBearing(finger_.position(), usable);
            // The shortest way between two bearings, so crossing atan2's jump at 180 is a small step.
            if (usable && bearingUsable_)
                turnBy(-deltaAngle(bearing_, bearing));
            // Inside the dead radius the last good bearing is kept, so the turn made while
            // crossing it is counted when the finger comes out.
            if (usable) {
                bearing_ = bearing;
                bearingUsable_ = true;
            }
        }
        break;
    case FingerEvent::Ended:
        onDragEnd.invoke();
        break;
    case FingerEvent::None:
        break;
    }
    setAngle(angle_); // the limits may have moved since the last frame
    // Drags, setAngle calls and moved limits are all reported from here. reported_ is updated
    // before the event, so an angle set by a listener is announced next frame.
    if (angle_ != reported_) {
        const float step = angle_ - reported_;
        reported_ = angle_;
        onValueChanged.invoke(angle_, step);
    }
    const quat target = goal();
    const quat now = transform().localRotation();
    if (now == target)
        return;
    // The exponential makes easing independent of frame rate: at response 10, one step of 0.1 s
    // covers 63 %, as do two of 0.05 s. Zero or less jumps straight to the goal.
    const float k = response > 0.f ? 1.f - std::exp(-response * Time::deltaTime()) : 1.f;
    // slerp alone would keep closing in; snapping at a tiny angle lets the equality test above
    // stop the work.
    transform().setLocalRotation(k >= 1.f || angleBetween(now, target) < 1e-3f ? target
                                                                               : glm::slerp(now, target, k));
}

void SelectableDial::onDisable() {
    if (finger_.held()) {
        finger_.release();
        onDragEnd.invoke();
    }
}

void SelectableDial::inspect(Inspector& out) const {
    out.field("tilt", tilt);
    out.field("angle", angle_);
    out.field("fingerHeld", finger_.held());
    // An unlimited dial has no finite maximum to show.
    if (std::isfinite(maxAngle))
        out.field("maxAngle", maxAngle);
}

} // namespace zen
