// VolumeSlider: the level slider under the sound (0) or music (1) switch. Dragging it sets the level
// through the shell; it is greyed out, and shows nothing, while its switch is off.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "shell/UIHandler.h"

namespace shell {

class VolumeSlider : public zen::Behaviour {
public:
    int volumeType = 0;
    zen::Ref<shell::UIHandler> UIHandler;
    zen::Ref<zen::Slider> slider;

    // The level the app plays at now, 0..1.
    [[nodiscard]] float level() const;
    [[nodiscard]] bool switchedOn() const;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    void showAsIs();
    int listener_ = -1;
};

} // namespace shell
