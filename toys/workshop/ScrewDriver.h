// ScrewDriver: keeps the screwdriver over the board and, while it is not engaged in a screw, at its
// resting depth.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace toys::workshop {

class ScrewTighter;

class ScrewDriver : public zen::Behaviour {
public:
    static constexpr float kMinX = -2.f, kMaxX = 2.f, kMinY = 0.f, kMaxY = 4.f;

    float Pos = -0.6f; // depth limits used while not engaged
    float Pos2 = -0.49f;
    zen::Ref<ScrewTighter> ST;
    bool ScrewRotator = false; // engaged in a screw
    // The object moved and limited: the carrier the finger drags (this object's parent).
    zen::Ref<zen::SceneObject> carrier;

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::workshop
