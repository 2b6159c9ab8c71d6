// GoalPit: the zone filling the bottom of the goal cell's pit. A ball that drops in touches the goal
// wherever it lands, so reaching the pit is reaching the goal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace games::maze {

class GoalDetect;
class GoalRotator;

class GoalPit : public zen::Behaviour {
public:
    zen::Ref<GoalDetect> goal;
    zen::Ref<GoalRotator> rotator;

    void onTriggerEnter(const zen::Trigger& t) override;
    void inspect(zen::Inspector& out) const override { out.field("entered", entered_); }

private:
    bool entered_ = false;
};

} // namespace games::maze
