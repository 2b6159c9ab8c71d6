/*
 * Shakes a camera with noise-driven offsets applied in the late update. ShakeOnce puts a component
 * on the camera's object with time set to the full duration; onLateUpdate then counts time down,
 * scales the noise by the curve and remembers the offsets for the next frame.
 */
#include "shell/CameraEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shell/Comfort.h"

namespace shell {

using namespace zen;

CameraEffects* CameraEffects::ShakeOnce(float duration, float speed, std::optional<vec3> amount,
                                        zen::Camera* camera, bool deltaMovement,
                                        std::optional<zen::Curve> curve) {
    if (!camera)
        camera = zen::Camera::main();
    if (!camera) {
        ZEN_LOG_WARN("shell", "camera shake asked for with no camera in the scene; ignored");
        return nullptr;
    }
    CameraEffects& fx = camera->object().add<CameraEffects>();
    fx.Duration = duration;
    fx.Speed = speed;
    if (amount)
        fx.Amount = *amount;
    if (curve)
        fx.Curve = std::move(*curve);
    fx.DeltaMovement = deltaMovement;
    fx.destroyAfterPlay = true;
    fx.time = fx.Duration;
    fx.Camera = Ref<zen::Camera>(camera);
    return &fx;
}

void CameraEffects::onStart() {
    Camera = object().get<zen::Camera>();
}

void CameraEffects::onLateUpdate() {
    if (time > 0.f)
        time -= Time::deltaTime();
    // With reduced motion the shake runs its course unseen, so whoever waits on it still can.
    if (time > 0.f && !Comfort::reducedMotion()) {
        // The three samples below walk different lines through the noise as s changes, so
        // sideways, upward and field of view do not move in step.
        const float s = time * Speed;
        // Turns the time left into progress for the curve: Duration 2 with 0.5 left gives 1 - 0.25
        // = 0.75. A zero Duration gives strength 0 instead of a division by zero.
        const float f = Duration > 0.f ? Curve.evaluate(1.f - time / Duration) : 0.f;
        const float sideways = (perlinNoise(s, 2.f * s) - 0.5f) * Amount.x * f;
        const float upward = (perlinNoise(2.f * s, s) - 0.5f) * Amount.y * f;
        nextPos = vec3(sideways, upward, 0.f);
        nextFoV = (perlinNoise(2.f * s, 2.f * s) - 0.5f) * Amount.z * f;
        if (Camera) {
            // Only the difference goes in, so offsets do not pile up: from 0.2 last frame to 0.5
            // now adds 0.3.
            Camera->fieldOfView += nextFoV - lastFoV;
            Camera->transform().translate(DeltaMovement ? nextPos - lastPos : nextPos, Space::Self);
        }
        lastPos = nextPos;
        lastFoV = nextFoV;
    } else if (destroyAfterPlay && !isDestroyed()) {
        destroy();
    }
}

void CameraEffects::inspect(Inspector& out) const {
    out.field("time", time);
    out.field("offset", lastPos);
}

} // namespace shell
