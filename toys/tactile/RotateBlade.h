// RotateBlade: a rotor that turns at a fixed rate about its own axes every frame.
#pragma once

#include "engine/core/Engine.h"

namespace toys::tactile {

class RotateBlade : public zen::Behaviour {
public:
    float X = 0.f, Y = 0.f, Z = 0.f; // degrees per second

    void onUpdate() override;
};

} // namespace toys::tactile
