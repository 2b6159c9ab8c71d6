/*
 * Drives a two-state switch from its toggle. Button taps go through SetToggle to the toggle, whose
 * change event starts the knob's glide and recolours the labels. The toggle holds the state, and
 * the knob and labels follow it. onStart fills in unset references, subscribes to the events and
 * places the knob without a glide.
 */
#include "shell/ToggleSlider.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace shell {

void ToggleSlider::onStart() {
    if (!toggle)
        toggle = object().get<zen::Toggle>();
    if (!onChangedUI)
        onChangedUI = object().get<zen::RectTransform>();
    if (allButton && !allText)
        allText = allButton->object().getInChildren<zen::Label>(true);
    if (casualButton && !casualText)
        casualText = casualButton->object().getInChildren<zen::Label>(true);
    // The handlers hold a Ref and test it before use, since onDestroy takes back only the toggle's
    // subscription.
    const zen::Ref<ToggleSlider> self(*this);
    if (toggle)
        subscription_ = toggle->onValueChanged.subscribe([self](bool on) {
            if (self)
                self->valueChanged(on);
        });
    if (allButton)
        allButton->onClick += [self] {
            if (self)
                self->SetToggle(true);
        };
    if (casualButton)
        casualButton->onClick += [self] {
            if (self)
                self->SetToggle(false);
        };
    const bool on = toggle && toggle->isOn();
    if (onChangedUI)
        onChangedUI->anchoredPosition = on ? onPosition : offPosition;
    colourLabels(on);
}

void ToggleSlider::onDestroy() {
    if (toggle && subscription_)
        toggle->onValueChanged.unsubscribe(subscription_);
}

void ToggleSlider::colourLabels(bool on) {
    if (allText)
        allText->color = on ? activeColor : inactiveColor;
    if (casualText)
        casualText->color = on ? inactiveColor : activeColor;
}

void ToggleSlider::valueChanged(bool on) {
    // A new flip stops the running glide, so two routines never pull the knob to opposite sides.
    if (moveRoutine_)
        stopRoutine(moveRoutine_);
    moveRoutine_ = startRoutine(glide(on ? onPosition : offPosition));
    colourLabels(on);
}

zen::Routine ToggleSlider::glide(zen::vec2 target) {
    if (!onChangedUI)
        co_return;
    const zen::vec2 start = onChangedUI->anchoredPosition;
    float elapsed = 0.f;
    for (;;) {
        elapsed += zen::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        // At half the duration t is 0.5 and e is 1 - 0.125 = 0.875.
        const float e = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        if (!onChangedUI)
            co_return;
        onChangedUI->anchoredPosition = start + (target - start) * e;
        if (elapsed >= duration) {
            onChangedUI->anchoredPosition = target;
            co_return;
        }
        co_await zen::NextFrame{};
    }
}

void ToggleSlider::SetToggle(bool on) {
    if (!toggle)
        return;
    // A real change is left to the toggle's event. When the state already matches, labels and knob
    // are set directly.
    if (toggle->isOn() != on) {
        toggle->setIsOn(on);
        return;
    }
    colourLabels(on);
    if (onChangedUI)
        onChangedUI->anchoredPosition = on ? onPosition : offPosition;
}

} // namespace shell
