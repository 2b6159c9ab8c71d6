/*
 * Moves a cap into its face and back, driven by the clock t_: Play restarts it at zero, even in
 * mid-press, and onUpdate places the cap relative to the rest position taken in onStart.
 */
#include "games/cube/ButtonAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace games::cube {

using namespace zen;

void ButtonAnimation::onStart() {
    rest_ = transform().localPosition();
}

void ButtonAnimation::Play(const std::string& state) {
    lastState_ = state;
    ++plays_;
    t_ = 0.f;
}

void ButtonAnimation::onUpdate() {
    if (t_ < 0.f)
        return;
    t_ += Time::deltaTime();
    // With the default times, t_ = 0.15 is halfway through the release: (0.15 - 0.06) / 0.18 =
    // 0.5. OutBack overshoots 1, so the cap springs slightly past rest; the last frame keeps in at
    // 0 and lands exactly on it.
    float in = 0.f;
    if (t_ < pressIn)
        in = evaluate(Ease::OutQuad, t_ / pressIn);
    else if (t_ < pressIn + release)
        in = 1.f - evaluate(Ease::OutBack, (t_ - pressIn) / release);
    else
        t_ = -1.f;
    // The cap's local y points out of the face.
    transform().setLocalPosition(rest_ - transform().localRotation() * vec3(0.f, depth * in, 0.f));
}

void ButtonAnimation::inspect(Inspector& out) const {
    out.field("lastState", lastState_);
    out.field("plays", plays_);
}

} // namespace games::cube
