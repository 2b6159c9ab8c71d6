// ZipAnimationController: the zipper. Pulling the tab down scrubs both tapes' opening animation,
// with a speed factor for each band of the pull; the bottom band counts an unzip and reloads the
// scene, which closes it again.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace zen {
class Animator;
class DragRigidbody;
class Label;
class Rigidbody;
} // namespace zen

namespace toys::workshop {

class ZipAnimationController : public zen::Behaviour {
public:
    static constexpr const char* kState = "Animazione_Zip";
    static constexpr int kBands = 21;
    static constexpr float kTop = -0.5f, kBottom = -10.f; // the tab's local y limits
    static constexpr float kRestartStep = 0.35f;

    zen::Ref<zen::Animator> ZipperLeft, ZipperRight;
    float Zipper = 0.f;
    float SmoothFactor = 1.f;
    zen::Ref<zen::SceneObject> Zip;
    std::vector<float> zipperValues;  // band thresholds along the tab's local y, descending
    std::vector<float> changedValues; // the speed factor of each band
    float yPos = 0.f;
    float changedValue = 0.45f;
    zen::Ref<zen::Label> Counter;
    zen::Ref<zen::DragRigidbody> drag;
    zen::Ref<zen::Rigidbody> zip;
    float changeAbleValue = 0.15f;
    zen::Ref<zen::AudioSource> ZipSound;

    static inline int count = 0; // unzips since the app started

    // Bound to the reset button.
    void ResetValue() { count = 0; }
    // The band the pull depth `a` (the tab's local y) falls in: the first threshold it is above, -1
    // beyond the last. Reads only as far as both arrays go.
    [[nodiscard]] int bandOf(float a) const;
    [[nodiscard]] static const char* bandName(int band);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void showCount();
    bool warnedSmooth_ = false;
    bool warnedLengths_ = false;
    bool reloading_ = false;
    int band_ = -1;
};

} // namespace toys::workshop
