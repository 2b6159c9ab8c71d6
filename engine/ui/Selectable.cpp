/*
 * Turns pointer events into a press state and, step by step, eases a tint and a scale toward what
 * that state asks for. The pointer handlers set flags and timers, and animate() reads them to
 * write the graphic's tint and the RectTransform's scale. Holding runs pressTime_ up, and a
 * release starts bounceTime_ at zero; a negative bounceTime_ means no return is playing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
float easeOutCubic(float t) {
    return 1.f - std::pow(1.f - t, 3.f);
}
// Runs from 0 to 1 but passes 1 on the way: t = 0.5 gives about 1.088, which is the overshoot seen
// on release.
float easeOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.f;
    return 1.f + c3 * std::pow(t - 1.f, 3.f) + c1 * std::pow(t - 1.f, 2.f);
}
} // namespace

Selectable::Selectable() {
    pressedColor = vec4(0.86f, 0.86f, 0.9f, 1.f);
    disabledColor = vec4(0.78f, 0.78f, 0.78f, 0.6f);
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return object().get<Graphic>();
}

void Selectable::pointerDown(const PointerEvent&) {
    pressed_ = inside_ = true;
    pressTime_ = 0.f;
    bounceTime_ = -1.f;
}

void Selectable::pointerDrag(const PointerEvent& e) {
    inside_ = e.inside;
}

void Selectable::pointerUp(const PointerEvent& e) {
    // Decided before the flags are cleared; submit() runs last, so an override already sees the
    // element as released.
    bool click = pressed_ && e.inside && interactable;
    pressed_ = inside_ = false;
    bounceTime_ = 0.f;
    if (click)
        submit();
}

void Selectable::pointerCancel() {
    if (pressed_)
        bounceTime_ = 0.f;
    pressed_ = inside_ = false;
}

void Selectable::onDisable() {
    pressed_ = inside_ = false;
    bounceTime_ = -1.f;
    if (auto* rt = object().get<RectTransform>(); rt && bounce)
        rt->scale = 1.f;
}

void Selectable::animate(float dt) {
    vec4 want = !interactable ? disabledColor : pressed() ? pressedColor : normalColor;
    if (Graphic* g = graphic()) {
        // The first step takes the colour outright, so an element that starts disabled doesn't
        // fade in from white.
        if (!tintSet_) {
            shownTint_ = want;
            tintSet_ = true;
        }
        // Exponential easing keeps the fade independent of frame rate: two steps of dt / 2 close
        // the same share of the gap as one of dt, about 63% after kTintFade seconds.
        float k = 1.f - std::exp(-dt / ui::motion::kTintFade);
        shownTint_ = glm::mix(shownTint_, want, k);
        if (glm::length(shownTint_ - want) < 1e-3f)
            shownTint_ = want;
        g->tint = shownTint_;
    }
    if (!bounce)
        return;
    RectTransform* rt = object().get<RectTransform>();
    if (!rt)
        return;
    const float low = ui::motion::kPressScale;
    if (pressed()) {
        // Capped at kPressIn, so a long hold stays at the low scale. Halfway in, the ease gives
        // 0.875 of the shrink.
        pressTime_ = std::min(pressTime_ + dt, ui::motion::kPressIn);
        rt->scale = lerp(1.f, low, easeOutCubic(pressTime_ / ui::motion::kPressIn));
    } else if (bounceTime_ >= 0.f) {
        // Back from wherever the press got to, overshooting a little.
        float from =
            lerp(1.f, low, easeOutCubic(std::min(pressTime_, ui::motion::kPressIn) / ui::motion::kPressIn));
        bounceTime_ += dt;
        float t = std::min(bounceTime_ / ui::motion::kPressOut, 1.f);
        rt->scale = lerp(from, 1.f, easeOutBack(t));
        if (t >= 1.f) {
            rt->scale = 1.f;
            bounceTime_ = -1.f;
            pressTime_ = 0.f;
        }
    } else if (pressed_ == false && pressTime_ > 0.f) { // dragged off before release
        pressTime_ = std::max(0.f, pressTime_ - dt);
        rt->scale = lerp(1.f, low, easeOutCubic(pressTime_ / ui::motion::kPressIn));
    }
}

} // namespace zen
