/*
 * Answers the set and sweep events by playing one animator for each: the assembly for setting, the
 * sweeper for sweeping. The direction passed with a set event is ignored, so the plate plays the
 * same animation either way.
 */
#include "games/bowling/PinSetter.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void PinSetter::onEnable() {
    setSub_ = BaseGameManager::onSetPins.subscribe([this](bool up) { onSetPins(up); });
    sweepSub_ = BaseGameManager::onSweepPins.subscribe([this] { onSweepPins(); });
}

void PinSetter::onDisable() {
    BaseGameManager::onSetPins.unsubscribe(setSub_);
    BaseGameManager::onSweepPins.unsubscribe(sweepSub_);
}

void PinSetter::playFromStart(const zen::Ref<zen::Animator>& player) {
    if (!player)
        return;
    player->object().setActive(true);
    // An animator without a default state replays its current one; the name is copied into a
    // string of its own before play is called.
    const std::string state =
        player->defaultState.empty() ? std::string(player->currentState()) : player->defaultState;
    player->play(state);
}

void PinSetter::onSetPins(bool pinsUp) {
    (void)pinsUp;
    playFromStart(assembly);
}

void PinSetter::onSweepPins() {
    playFromStart(sweeper);
}

} // namespace games::bowling
