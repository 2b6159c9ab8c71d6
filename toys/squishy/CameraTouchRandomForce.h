// CameraTouchRandomForce: a tap on a rigid body gives it a random shove: a force whose three
// components are each drawn from -force to force.
#pragma once

#include "engine/core/Engine.h"

namespace toys::squishy {

class CameraTouchRandomForce : public zen::Behaviour {
public:
    float force = 6.f;

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    int shoves_ = 0;
};

} // namespace toys::squishy
