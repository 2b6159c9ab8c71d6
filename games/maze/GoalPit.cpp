/*
 * Passes the ball's entry into the pit on to the goal's two behaviours, whose own flags make
 * repeated entries harmless.
 */
#include "games/maze/GoalPit.h"

#include "engine/core/SceneObject.h"
#include "games/maze/Control.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/GoalRotator.h"

namespace games::maze {

void GoalPit::onTriggerEnter(const zen::Trigger& t) {
    if (!t.object || !t.object->get<Control>())
        return; // only the ball counts
    entered_ = true;
    if (goal)
        goal->reach();
    if (rotator)
        rotator->reach();
}

} // namespace games::maze
