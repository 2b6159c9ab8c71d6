// CameraEffects: the camera shake of the blasts and blades. Added to a camera's object, it moves the
// camera by smooth noise that fades out over its duration, and can remove itself when done.
#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <optional>

namespace shell {

class CameraEffects : public zen::Behaviour {
public:
    zen::vec3 Amount{1.f, 1.f, 0.f}; // sideways, upward, field of view
    float Duration = 1.f;
    float Speed = 10.f;
    // Strength over the shake's progress 0..1.
    zen::Curve Curve = zen::Curve::easeInOut(0.f, 1.f, 1.f, 0.f);
    // True: the shake adds its change each frame, so whatever else moves the camera keeps working.
    bool DeltaMovement = true;
    zen::Ref<zen::Camera> Camera;
    float time = 0.f; // seconds left
    zen::vec3 lastPos{0.f}, nextPos{0.f};
    float lastFoV = 0.f, nextFoV = 0.f;
    bool destroyAfterPlay = false;

    // Adds a one-off shake to `camera`'s object (the main camera when null). Returns it, or null
    // when there is no camera to shake.
    static CameraEffects* ShakeOnce(float duration = 1.f, float speed = 10.f,
                                    std::optional<zen::vec3> amount = std::nullopt,
                                    zen::Camera* camera = nullptr, bool deltaMovement = true,
                                    std::optional<zen::Curve> curve = std::nullopt);
    // Starts the shake again from full length.
    void Shake() { time = Duration; }
    void ResetCam() {}

    void onStart() override;
    void onLateUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace shell
