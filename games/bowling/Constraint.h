// Constraint: keeps its object's position inside per-axis ranges, for each axis switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace games::bowling {

class Constraint : public zen::Behaviour {
public:
    bool constraintX = false, constraintY = false, constraintZ = false;
    zen::vec2 xAxis{-10.f, 10.f}, yAxis{0.f, 40.f}, zAxis{0.f, 40.f};

    void onLateUpdate() override;
};

} // namespace games::bowling
