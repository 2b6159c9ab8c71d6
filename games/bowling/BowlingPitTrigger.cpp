/*
 * Passes a trigger entry on to the event hub only when the entering object's name contains "Ball",
 * so a pin such as "Pin1" goes unreported.
 */
#include "games/bowling/BowlingPitTrigger.h"

#include "engine/core/SceneObject.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void BowlingPitTrigger::onTriggerEnter(const zen::Trigger& trigger) {
    if (trigger.object && trigger.object->name().find("Ball") != std::string::npos)
        BaseGameManager::ballHitBowlingPit(triggerID);
}

} // namespace games::bowling
