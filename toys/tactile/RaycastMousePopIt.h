// RaycastMousePopIt: the two-board pop-it. One board shows at a time; every held finger presses the
// bubble under it; when the shown board is done both boards flip and the scene reloads.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "shell/Confetti.h"
#include "shell/kit/PressFeedback.h"
#include "toys/tactile/PopItAnimation.h"

#include <array>
#include <cstdint>

namespace zen {
class Collider;
}

namespace toys::tactile {

class RaycastMousePopIt : public zen::Behaviour {
public:
    static constexpr int kBoard0Bubbles = 24, kBoard1Bubbles = 44;
    static constexpr float kBoard0PressedDepth = 0.307f, kBoard1PressedDepth = 0.005f;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    int NoOfPopIts = 0;
    std::array<zen::Ref<PopItAnimation>, 2> Flip;
    std::array<zen::Ref<zen::SceneObject>, 2> Popit;
    zen::Ref<zen::AudioSource> PopItSound;
    // The celebration of a finished board, thrown once however often the restart is asked for.
    shell::Confetti confetti;

    void ResetCounter(int count) { NoOfPopIts = count; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void press(zen::SceneObject& bubble, zen::Collider& collider);
    zen::Routine restart();
    bool celebrated_ = false;
    kit::PressFeedback feedback_;
};

} // namespace toys::tactile
