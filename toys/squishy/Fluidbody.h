// Fluidbody: a cloud of coloured droplets, each held to the core by a spring: they crowd round it
// in a wobbling blob that parts under the finger and flows back.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "toys/squishy/Squishy.h"

#include <string>
#include <vector>

namespace toys::squishy {

class Fluidbody : public Squishy {
public:
    int _dropletCount = 60;
    std::string _droplet; // the droplet template (a rigid body and a coloured shape)
    float _spring = 6.f;
    float _spread = 0.9f; // half-width of the cube the droplets start in
    std::vector<zen::Ref<zen::SceneObject>> _droplets;
    float pressureToForce = 0.02f; // a finger's pressure as a force on the droplets
    float reach = 0.25f;           // metres at which the push halves: about a droplet across

    void press(zen::vec3 worldPoint, float pressure) override;

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    std::vector<zen::Ref<zen::Rigidbody>> bodies_;
};

} // namespace toys::squishy
