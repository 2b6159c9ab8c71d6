// AnimalFidget: the themed pop-it boards (kids, animals, toys). One finger presses the bubbles of
// the chosen board; a finished board claps, flips and comes back as new; the stress meter rises
// with each pop and drains while the screen is left alone.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "shell/Confetti.h"
#include "shell/StressMeter.h"
#include "shell/UIHandler.h"
#include "shell/kit/PressFeedback.h"
#include "toys/tactile/PopItAnimation.h"

#include <cstdint>
#include <vector>

namespace toys::tactile {

class AnimalFidget : public zen::Behaviour {
public:
    static constexpr int kKidsScene = 33, kAnimalScene = 37, kToysScene = 38;
    static constexpr float kAnimalPressedDepth = -0.033f, kToysPressedDepth = 0.005f;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    int NoOfPopIts = 0;
    std::vector<zen::Ref<PopItAnimation>> Flip;
    std::vector<zen::Ref<zen::SceneObject>> Popit;
    int pop = 0;
    zen::Ref<zen::AudioSource> PopItSound;
    zen::Ref<zen::AudioSource> Clapping;
    // The stress meter; StressBar, Knob, Emojis, DecreasePoint, PS and bar1..bar5 are its fields.
    zen::Ref<shell::StressMeter> meter;
    bool interactable = true;
    zen::Ref<shell::UIHandler> uih;
    int woodwinds = 0;
    std::vector<zen::Ref<zen::Button>> Btns;
    // The celebration of a finished board.
    shell::Confetti confetti;

    void ActiveObject(zen::SceneObject& Target);
    void GunNoFunction(int gunno);
    void RandomPopIt();
    void ValueChangeCheck();
    void endvalue();
    void ResetCounter(int count) { NoOfPopIts = count; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine boardReset(zen::Ref<zen::SceneObject> board);
    zen::Routine kidsReset(zen::Ref<zen::SceneObject> board);
    [[nodiscard]] class NoOfPops* board(int index) const;
    kit::PressFeedback feedback_;
};

} // namespace toys::tactile
