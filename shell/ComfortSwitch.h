// ComfortSwitch: a sliding settings switch, in the sound switches' look, for one comfort setting.
#pragma once

#include "shell/ToggleSliderMusic.h"

#include <vector>

namespace shell {

class ComfortSwitch : public ToggleSliderMusic {
public:
    enum class Setting { Calm, ReducedMotion, FlashLimit };
    Setting setting = Setting::Calm;
    // The row's glyph in its off (0) and on (1) look, optional.
    std::vector<zen::Ref<zen::SceneObject>> tiles;

    [[nodiscard]] bool isOn() const override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

protected:
    bool flip() override;
};

} // namespace shell
