// FidgetWrap: the bubble wrap. Every held finger pops the bubble under it; a counter keeps the
// scene's total; after 59 counted pops the sheet is laid fresh; bombs blow up their neighbours.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "shell/Confetti.h"
#include "shell/StressMeter.h"
#include "shell/kit/PressFeedback.h"

#include <cstdint>
#include <vector>

namespace toys::tactile {

class BomberWrap;

class FidgetWrap : public zen::Behaviour {
public:
    static constexpr int kPopsPerSheet = 59;

    static inline zen::Ref<FidgetWrap> instance;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    int NoOfPopIts = 0;
    int NoOfPopItsForReset = 0;
    zen::Ref<zen::AudioSource> PopItSound;
    zen::Ref<zen::Label> TextCounter;
    std::vector<zen::Ref<zen::SceneObject>> BubblesWrap;
    // The stress meter; StressBar, Knob, Emojis, DecreasePoint, PS and bar1..bar5 are its fields.
    zen::Ref<shell::StressMeter> meter;
    std::vector<zen::Ref<BomberWrap>> Bomberreset;
    std::vector<zen::Ref<zen::SceneObject>> Bombs;
    bool interactable = true;
    // The celebration of a finished sheet.
    shell::Confetti confetti;

    void ValueChangeCheck();
    void ResetCounter(int count) { NoOfPopIts = count; }
    // Adds pops made by something other than a finger (a blast) to both counters and the label.
    void countPops(int pops);

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine restoreSheet();
    kit::PressFeedback feedback_;
};

// Pops one wrap bubble: stops drawing it, switches its collider off and shows its pressed model.
void popWrapBubble(zen::SceneObject& bubble);

} // namespace toys::tactile
