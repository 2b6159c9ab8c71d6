// SpinnerBlur: the see-through disc a fast rotor smears into. It fades in with the rate it is
// given, so a spin too quick for the frame rate reads as a blur instead of a strobe.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <functional>

namespace toys::tactile {

class SpinnerBlur : public zen::Behaviour {
public:
    zen::Ref<zen::MeshRenderer> disc;
    std::function<float()> rate; // the rotor's rate, any unit
    float startRate = 10.f;      // no blur below this
    float fullRate = 40.f;       // the densest blur from here on
    float maxAlpha = 0.55f;

    void onUpdate() override;
};

} // namespace toys::tactile
