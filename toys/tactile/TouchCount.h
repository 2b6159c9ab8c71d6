// TouchCount: fingers placed on the target turn a dial one 45-degree notch each. Up to seven
// fingers count; with more down the count holds still, and lifting every finger resets it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace zen {
class Camera;
}

namespace toys::tactile {

class TouchCount : public zen::Behaviour {
public:
    static constexpr int kMaxFingers = 7;
    static constexpr float kNotchDegrees = 45.f;

    std::string targetTag = "TouchTarget";
    int32_t touchCount = 0;
    zen::Ref<zen::Camera> myCam;
    float rotationSpeed = 10.f;
    zen::Ref<zen::SceneObject> numericalRotator; // the dial
    zen::Ref<zen::AudioSource> weightAudioSource;
    bool hold = false; // while true, new fingers are not counted

    // One smoothing step of the dial towards rotationAngle degrees about z.
    void RotateNumericalRotator(float rotationAngle);

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    [[nodiscard]] bool onTarget(zen::vec2 screen) const;
    // Fingers that added to the count and are still down: only they may take it back.
    std::vector<int> counted_;
};

} // namespace toys::tactile
