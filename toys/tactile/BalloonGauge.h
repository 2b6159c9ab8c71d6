// BalloonGauge: the pump's pressure needle. It swings up while the animator's "needle" flag is set
// (air going in) and sinks back when it is cleared.
#pragma once

#include "engine/core/Engine.h"
#include "shell/StateAnimator.h"

namespace toys::tactile {

class BalloonGauge : public zen::Behaviour {
public:
    zen::Ref<shell::StateAnimator> animator;
    zen::Ref<zen::SceneObject> pointer; // turned about its local z
    float restAngle = 60.f, fullAngle = -60.f;
    float riseSpeed = 260.f, fallSpeed = 90.f; // degrees per second

    void onUpdate() override;
    [[nodiscard]] float angle() const { return angle_; }
    void inspect(zen::Inspector& out) const override { out.field("angle", angle_); }

private:
    float angle_ = 60.f;
    bool placed_ = false;
};

} // namespace toys::tactile
