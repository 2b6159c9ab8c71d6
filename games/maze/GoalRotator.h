// GoalRotator: on the goal. Once touched it loses its collider, rises and keeps turning.
#pragma once

#include "engine/core/Component.h"

namespace games::maze {

class GoalRotator : public zen::Behaviour {
public:
    void onCollisionEnter(const zen::Collision& c) override;
    void reach(); // what a touch does; the goal pit's zone calls it too

private:
    zen::Routine rise();
    bool rising_ = false;
};

} // namespace games::maze
