/*
 * Runs the practice lane: fallen pins raise m_score, and a ball in the pit starts resolve(), which
 * works the setter and sweeper, renews or clears the rack and returns the ball. m_isClear stays
 * false for the eight seconds of waits, so further pit reports are ignored meanwhile.
 */
#include "games/bowling/DummyScene.h"

#include "engine/core/Log.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void DummyScene::onEnable() {
    pitSub_ = BaseGameManager::onBallHitBowlingPit.subscribe(
        [this](const std::string& id) { onBallHitBowlingPit(id); });
    pinDownSub_ = BaseGameManager::onPinDown.subscribe([this] { ++m_score; });
}

void DummyScene::onDisable() {
    BaseGameManager::onBallHitBowlingPit.unsubscribe(pitSub_);
    BaseGameManager::onPinDown.unsubscribe(pinDownSub_);
}

void DummyScene::onBallHitBowlingPit(const std::string& id) {
    // Zones such as "Slow" report here too, but only an id containing "Pit" ends the ball.
    if (id.find("Pit") == std::string::npos || !m_isClear)
        return;
    m_isClear = false;
    startRoutine(resolve());
}

zen::Routine DummyScene::resolve() {
    ZEN_LOG_INFO("bowling", "here");
    co_await zen::WaitForSeconds{2.0};
    BaseGameManager::setPins(true);
    co_await zen::WaitForSeconds{2.5};
    BaseGameManager::sweepPins();
    co_await zen::WaitForSeconds{3.5};
    if (m_score >= 10 || m_throw == 1) {
        // The increment below turns -1 into 0, so a new rack starts with a first ball. Seven pins
        // on the first ball take the other branch and leave m_throw at 1.
        m_throw = -1;
        BaseGameManager::resetPins();
    } else {
        BaseGameManager::removePins();
    }
    m_score = 0;
    ++m_throw;
    m_playerTurn = m_playerTurn == 1 ? 0 : 1;
    BaseGameManager::resetPlayer(0);
    m_isClear = true;
}

void DummyScene::inspect(zen::Inspector& out) const {
    out.field("throw", m_throw);
    out.field("pinsThisBall", m_score);
}

} // namespace games::bowling
