// FanRotationManager: the on and off switches on the fan bodies. A held pointer on a switch turns
// both fans on or off; each press is debounced for StopPressing's wait, so a held finger repeats
// the click and the haptic pop at that pace.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "shell/UIHandler.h"
#include "toys/tactile/FanRotation.h"

#include <array>
#include <memory>

namespace zen {
class Camera;
}

namespace toys::tactile {

class FanRotationManager : public zen::Behaviour {
public:
    using Looks = std::array<zen::Ref<zen::SceneObject>, 2>; // 0 raised, 1 pressed

    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;  // layers of the on switches
    uint32_t mask2 = 0; // layers of the off switches
    zen::Ref<FanRotation> FR, FRB;
    Looks ON, OFF, ONB, OFFB;
    zen::Ref<zen::AudioSource> ClickButton;
    std::array<zen::vec4, 3> ONOFFColors{}; // 0 off lit, 1 on lit, 2 unlit
    // The switch materials every switch of both fans shares: 0 the off switches, 1 the on switches.
    std::array<std::shared_ptr<zen::Material>, 2> ButtonsMeshRenderers;
    zen::Ref<zen::SceneObject> AdsBtn;
    zen::Ref<zen::Button> Fan2;
    bool stop = false;
    zen::Ref<shell::UIHandler> uih;

    void Reset();
    zen::Routine StopPressing(float wait);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void showSwitched(bool on);
    void paint(int button, int color);
};

} // namespace toys::tactile
