// ToggleSliderMusic: a sliding settings switch for sound (0), vibration (1) or music (2). Its look
// follows the shell's switch; a tap flips the switch through the shell and glides the knob.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shell/UIHandler.h"

namespace shell {

class ToggleSliderMusic : public zen::Behaviour {
public:
    int toggleType = 0;
    zen::Ref<shell::UIHandler> UIHandler;
    zen::Ref<zen::Image> toggleOn, toggleOff;
    zen::Ref<zen::Label> onText, offText;
    // The knob glides between these anchored positions (our look; optional).
    zen::Ref<zen::RectTransform> knob;
    zen::vec2 knobOff{-26.f, 0.f}, knobOn{26.f, 0.f};
    float duration = 0.2f;

    [[nodiscard]] virtual bool isOn() const;
    void OnClickToggle();
    void UpdateUI();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

protected:
    // Flips what the switch stands for; false when it stands for nothing and ignores the tap.
    virtual bool flip();

private:
    void showAsIs();
    bool gliding_ = false;
    float elapsed_ = 0.f;
    zen::vec2 from_{0.f};
};

} // namespace shell
