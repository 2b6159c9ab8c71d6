/*
 * Shows a setting as a sliding switch without keeping a copy of it: isOn reads the shared flag
 * each time. A tap goes through flip, which has the UIHandler change the setting, and then
 * UpdateUI swaps the on and off parts and starts a glide that onUpdate carries out.
 */
#include "shell/ToggleSliderMusic.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace shell {

bool ToggleSliderMusic::isOn() const {
    switch (toggleType) {
    case 0:
        return shell::UIHandler::isOnSound;
    case 1:
        return shell::UIHandler::isOnVibrate;
    case 2:
        return shell::UIHandler::isOnMusic;
    default:
        return false;
    }
}

void ToggleSliderMusic::onStart() {
    if (!UIHandler)
        if (auto* found = zen::SceneManager::activeScene().findComponent<shell::UIHandler>(true))
            UIHandler = found;
    showAsIs();
}

// Each time its panel opens the switch shows the value the app acts on now, without a slide.
void ToggleSliderMusic::onEnable() {
    showAsIs();
}

void ToggleSliderMusic::showAsIs() {
    gliding_ = false;
    // The knob is placed before UpdateUI runs, so the position test there finds it in place and
    // starts no glide.
    if (knob)
        knob->anchoredPosition = isOn() ? knobOn : knobOff;
    UpdateUI();
}

void ToggleSliderMusic::UpdateUI() {
    const bool on = isOn();
    if (toggleOn)
        toggleOn->object().setActive(on);
    if (onText)
        onText->object().setActive(on);
    if (toggleOff)
        toggleOff->object().setActive(!on);
    if (offText)
        offText->object().setActive(!on);
    // Starts from wherever the knob is now, so a tap in the middle of a glide turns it round
    // without a jump.
    if (knob && knob->anchoredPosition != (on ? knobOn : knobOff)) {
        gliding_ = true;
        elapsed_ = 0.f;
        from_ = knob->anchoredPosition;
    }
}

void ToggleSliderMusic::OnClickToggle() {
    if (flip())
        UpdateUI();
}

bool ToggleSliderMusic::flip() {
    // Refused before anything changes, and OnClickToggle then skips the redraw.
    if (toggleType < 0 || toggleType > 2 || !UIHandler)
        return false;
    const bool next = !isOn();
    switch (toggleType) {
    case 0:
        UIHandler->Sound(next);
        break;
    case 1:
        UIHandler->Vibrate(next);
        break;
    default:
        UIHandler->Music(next);
        break;
    }
    return true;
}

void ToggleSliderMusic::onUpdate() {
    if (!gliding_ || !knob)
        return;
    // Unscaled: the switch slides in a paused toy's settings too.
    elapsed_ += zen::Time::unscaledDeltaTime();
    const float t = std::clamp(elapsed_ / duration, 0.f, 1.f);
    // Ease-out cubic: halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
    const float e = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    const zen::vec2 target = isOn() ? knobOn : knobOff;
    knob->anchoredPosition = from_ + (target - from_) * e;
    if (elapsed_ >= duration) {
        // Set exactly, because UpdateUI compares positions for equality and rounding left over
        // from the easing would start another glide.
        knob->anchoredPosition = target;
        gliding_ = false;
    }
}

void ToggleSliderMusic::inspect(zen::Inspector& out) const {
    out.field("toggleType", toggleType);
    out.field("on", isOn());
}

} // namespace shell
