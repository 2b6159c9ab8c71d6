// ToggleSlider: the All / Casual filter switch. A two-state toggle whose knob glides (ease-out cubic)
// to the chosen side and whose two labels swap the active and inactive colours.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace shell {

class ToggleSlider : public zen::Behaviour {
public:
    zen::Ref<zen::Toggle> toggle;
    zen::Ref<zen::RectTransform> onChangedUI;
    zen::Ref<zen::Button> allButton, casualButton;
    zen::vec2 offPosition{-80.f, 0.f}, onPosition{80.f, 0.f};
    float duration = 0.2f;
    zen::vec4 activeColor{1.f}, inactiveColor{0.42f, 0.44f, 0.53f, 1.f};
    zen::Ref<zen::Label> allText, casualText;

    void SetToggle(bool on);

    void onStart() override;
    void onDestroy() override;

private:
    void valueChanged(bool on);
    void colourLabels(bool on);
    zen::Routine glide(zen::vec2 target);
    zen::RoutineId moveRoutine_ = 0;
    int subscription_ = 0;
};

} // namespace shell
