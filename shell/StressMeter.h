// StressMeter: the meter the tactile toys share. A slider 0..1 rises with every pop and drains while
// the screen is untouched; its knob shows one of five faces, one per band, and entering a new band
// throws a small burst of confetti (none on low-end devices). A toy owns one and forwards to it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shell/Comfort.h"

#include <array>
#include <memory>

namespace shell {

class StressMeter : public zen::Behaviour {
public:
    static constexpr int kBands = 5;

    zen::Ref<zen::Slider> StressBar;
    zen::Ref<zen::Image> Knob;
    std::array<std::shared_ptr<zen::Texture2DData>, kBands> Emojis;
    // Both the drain per frame and the base of the rise per pop.
    float DecreasePoint = 0.0015f;
    zen::Ref<zen::ParticleSystem> PS;
    // One per band: a burst is due on entering that band.
    bool bar1 = false, bar2 = true, bar3 = true, bar4 = true, bar5 = true;

    // The band check, run whenever the slider's value changes: face, burst and flags.
    void ValueChangeCheck();
    // Makes a burst due again on entering bands 2 to 5.
    void endvalue();
    // The rise of one pop: DecreasePoint + 0.05.
    [[nodiscard]] float popRise() const { return DecreasePoint + 0.05f; }
    // Moves the slider (which clamps to 0..1); its value-changed event runs the band check.
    void raise(float amount);
    void drain(float amount);
    [[nodiscard]] float value() const;
    // Runs ValueChangeCheck on the slider's value-changed event (once per meter).
    void listen();
    // 1..5: the band of v, a boundary value going to the lower band.
    [[nodiscard]] static int bandOf(float v);

    void inspect(zen::Inspector& out) const override;

private:
    int listener_ = -1;
    zen::Ref<zen::Slider> listened_;
    FlashGate flashes_;
};

// The five faces, from grumpy (band 1) to delighted (band 5), drawn once and shared.
[[nodiscard]] const std::array<std::shared_ptr<zen::Texture2DData>, StressMeter::kBands>& stressFaces();

struct StressMeterLook {
    zen::vec2 anchor{0.5f, 1.f};     // where on the canvas the meter sits
    zen::vec2 position{0.f, -178.f}; // just under the shell's top buttons
    float width = 520.f;
};

// Builds a meter in the app's look under `canvas` (the slider "StressBar" with the face knob, and
// its burst "StressBurst" in the world) and returns its behaviour, wired to nothing yet.
StressMeter& addStressMeter(zen::SceneObject& canvas, const StressMeterLook& look = {});

} // namespace shell
