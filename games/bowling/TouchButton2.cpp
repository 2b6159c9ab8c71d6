/*
 * Turns clicks or pointer presses on a rectangle into named events, with a colour ramp as
 * feedback. Presses arrive by one of two routes, the click of a Button on the same object or the
 * pointer poll in onUpdate, and both end in hit. hit either fires at once or starts the ramp that
 * onUpdate plays, COLORUP and then COLORDOWN. Unless onInstantFire is set, a tap fires only at the
 * top of that ramp.
 */
#include "games/bowling/TouchButton2.h"

#include "engine/core/Bound.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/bowling/BaseGameManager.h"

#include <algorithm>

namespace games::bowling {

void TouchButton2::onCreate() {
    // On a UI button the press comes from the UI, which also keeps the tap from the lane behind it.
    if (auto* button = object().get<zen::Button>()) {
        uiButton_ = true;
        button->onClick.subscribe(zen::bound(zen::Ref<TouchButton2>(*this), [](TouchButton2& b) {
            // The click may come while this component is off or disabled, so both are tested here;
            // the poll's own test in onUpdate doesn't cover this route.
            if (b.isActiveAndEnabled() && !b.m_disabled)
                b.hit();
        }));
    }
    findImage();
    computeZone();
    // Starts the clock here so the first update doesn't measure from zero.
    m_lastTime = zen::Time::unscaledTime();
}

// An image already found is kept. Otherwise the object's own image comes before one on a child.
void TouchButton2::findImage() {
    if (m_guiTex)
        return;
    if (auto* img = object().get<zen::Image>())
        m_guiTex = *img;
    else if (auto* child = object().getInChildren<zen::Image>(true))
        m_guiTex = *child;
}

void TouchButton2::computeZone() {
    // The button's rectangle as last laid out on the screen.
    auto* rect = object().get<zen::RectTransform>();
    // An empty zone can't be hit: with zero width, hits would need p.x > 0 and p.x <= 0 at once.
    if (!rect || !rect->onScreen()) {
        m_touchZone = zen::vec4(0.f);
        return;
    }
    const zen::UiRect r = rect->screenRect();
    m_touchZone = {r.min.x, r.min.y, r.size().x, r.size().y};
}

// Switching the component on also lifts an earlier disable().
void TouchButton2::onEnable() {
    m_colorTime = 0.f;
    enable();
}

void TouchButton2::enable() {
    setColor(colorEnabled);
    m_disabled = false;
}

void TouchButton2::disable() {
    if (!canDisable)
        return;
    setColor(colorDisabled);
    // Clearing the state drops a tap whose ramp hasn't reached the top, so it never fires.
    m_state = ButtonState::NULL_STATE;
    m_disabled = true;
}

void TouchButton2::setTexture(const std::shared_ptr<zen::Texture2DData>& tex) {
    (void)tex; // the picture stays as built; only the image is looked up
    findImage();
}

void TouchButton2::setColor(zen::vec4 c) {
    // Grey 0.5 becomes a tint of 1. On a UI button the colour is left alone, since the Button
    // draws the press itself.
    if (m_guiTex && !uiButton_)
        m_guiTex->tint = c * 2.f; // 0.5 grey is the picture's own colour, as the ramps assume
}

// The minimum edges are outside and the maximum edges inside, so two buttons that share an edge
// never both take a point on it.
bool TouchButton2::hits(zen::vec2 p) const {
    const zen::vec4 z = m_touchZone;
    return p.x > z.x && p.x <= z.x + z.z && p.y > z.y && p.y <= z.y + z.w;
}

void TouchButton2::onPress() {
    BaseGameManager::buttonPress(object().name());
}

void TouchButton2::onUpdate() {
    computeZone();
    if (m_disabled)
        return;
    const double now = zen::Time::unscaledTime();
    // Unscaled time keeps the ramp running, and a delayed press firing, when game time is slowed
    // or stopped.
    const float rdt = static_cast<float>(now - m_lastTime);
    m_lastTime = now;
    // The floor avoids dividing by zero when m_colorChangeTime is 0.
    const float span = std::max(m_colorChangeTime, 1e-4f);
    if (m_state == ButtonState::COLORDOWN) {
        m_colorTime -= rdt;
        setColor(glm::mix(activeColor, endColor, std::clamp(1.f - m_colorTime / span, 0.f, 1.f)));
        if (m_colorTime <= 0.f)
            m_state = ButtonState::NULL_STATE;
    } else if (m_state == ButtonState::COLORUP) {
        m_colorTime -= rdt;
        // m_colorTime counts down: with 0.0625 left of 0.125, the colour is halfway from
        // colorEnabled to activeColor.
        setColor(glm::mix(colorEnabled, activeColor, std::clamp(1.f - m_colorTime / span, 0.f, 1.f)));
        if (m_colorTime <= 0.f) {
            if (!onInstantFire)
                onPress();
            m_state = ButtonState::COLORDOWN;
            m_colorTime = m_colorChangeTime;
        }
    }
    const zen::InputSystem* input = zen::Input::system();
    // A UI button stops here, or one tap would count twice, by click and by poll.
    if (uiButton_ || !input)
        return;
    const bool pressed = repeatButton ? input->buttonHeld(0) : input->buttonDown(0);
    if (pressed && hits(input->pointer()))
        hit();
}

void TouchButton2::hit() {
    // A repeat button skips the ramp; restarting it on each held frame would keep it from ever
    // reaching the top.
    if (repeatButton) {
        onPress();
        return;
    }
    if (onInstantFire)
        onPress();
    // A second tap during the rise restarts the ramp, so without onInstantFire the two taps fire
    // once.
    m_state = ButtonState::COLORUP;
    m_colorTime = m_colorChangeTime;
}

void TouchButton2::inspect(zen::Inspector& out) const {
    out.field("disabled", m_disabled);
    out.field("state", m_state == ButtonState::NULL_STATE ? "NULL"
                       : m_state == ButtonState::COLORUP  ? "COLORUP"
                                                          : "COLORDOWN");
}

} // namespace games::bowling
