// ScrewTight: the screw placer. A loose screw follows the finger and shows itself in whichever hole
// the finger is over; the on and off pads turn that hole's screw one way or the other.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace zen {
class Camera;
}

namespace toys::workshop {

class ScrewHolder;

class ScrewTight : public zen::Behaviour {
public:
    static constexpr float kRayLength = 100.f;
    static constexpr float kCarryDepth = 10.f; // the loose screw's distance from the camera

    zen::Ref<zen::Camera> cam;
    uint32_t fidget = 0, ON = 0, OFF = 0, wall = 0; // layer masks
    zen::Ref<zen::SceneObject> Screw;               // the loose screw
    zen::Ref<zen::SceneObject> lastHitObject;
    float RotationSpeed = 360.f; // degrees per second
    bool Job = false;

    void ActivateHitObject(zen::SceneObject& obj);
    void DeactivateLastHitObject();
    // The holder on a pad's grandparent; null (skipped) when the pad sits anywhere else.
    [[nodiscard]] static ScrewHolder* holderOf(zen::SceneObject& pad);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void turnFrom(zen::SceneObject& pad, float degrees);
};

} // namespace toys::workshop
