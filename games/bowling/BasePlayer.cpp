/*
 * Keeps a bowler's turn state in step with the event hub. A turn event selects the player with the
 * matching index, announces its ball as the active one and shows it, while the others hide theirs.
 * A reset event readies the ball and m_fired for another throw.
 */
#include "games/bowling/BasePlayer.h"

#include "engine/core/SceneObject.h"
#include "games/bowling/Ball.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void BasePlayer::onStart() {
    if (Ball* b = object().getInChildren<Ball>(true))
        m_ball = *b;
    m_myTurn = playerIndex == 0;
    // Player 0 gets the first turn without waiting for an event. The ball must be found by now, or
    // it would be neither announced nor hidden.
    onPlayerTurn(0);
}

void BasePlayer::onEnable() {
    turnSub_ = BaseGameManager::onPlayerTurn.subscribe([this](int pi) { onPlayerTurn(pi); });
    // The index is ignored, so a reset reaches every enabled bowler.
    resetSub_ = BaseGameManager::onResetPlayer.subscribe([this](int) { reset(); });
    gameOverSub_ = BaseGameManager::onGameOver.subscribe([this](int) { onGameOver(); });
}

void BasePlayer::onDisable() {
    BaseGameManager::onPlayerTurn.unsubscribe(turnSub_);
    BaseGameManager::onResetPlayer.unsubscribe(resetSub_);
    BaseGameManager::onGameOver.unsubscribe(gameOverSub_);
}

void BasePlayer::onPlayerTurn(int pi) {
    if (pi == playerIndex) {
        m_frame = 0;
        m_myTurn = true;
        if (m_ball)
            BaseGameManager::setActiveBall(&m_ball->transform());
    } else {
        m_myTurn = false;
    }
    if (m_ball)
        m_ball->object().setActive(m_myTurn);
}

void BasePlayer::reset() {
    m_fired = false;
    if (m_ball)
        m_ball->reset();
}

void BasePlayer::inspect(zen::Inspector& out) const {
    out.field("playerIndex", playerIndex);
    out.field("myTurn", m_myTurn);
    out.field("fired", m_fired);
}

} // namespace games::bowling
