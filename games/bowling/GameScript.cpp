/*
 * Turns pin, gutter and pit events from the hub into one timed throw: settle waits for the pins,
 * then resolve scores, sweeps, fades, moves the rack on and reopens the lane. Fallen pins add to
 * m_score until scoreThrow clamps it and hands it to FrameProgress, whose answer waits in
 * lastAction_ for finishThrow. A finished frame goes through endFrame to nextTurn, which picks the
 * bowler and starts a new FrameProgress. m_canReset lets one throw at a time along this path.
 */
#include "games/bowling/GameScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/Scoreboard.h"

#include <algorithm>

namespace games::bowling {

void GameScript::onStart() {
    ins = *this;
    // Must be copied before startFrame, which compares m_frame with it to tell the last frame.
    // With 9, frames run from 0 to 9, ten in all.
    MAX_NOM_FRAMES = nomFrames;
    startFrame();
    m_scoreboard = object().scene().engine().findObjectOfType<Scoreboard>();
}

void GameScript::onEnable() {
    pitSub_ = BaseGameManager::onBallHitBowlingPit.subscribe(
        [this](const std::string& id) { onBallHitBowlingPit(id); });
    pinDownSub_ = BaseGameManager::onPinDown.subscribe([this] { onPinDown(); });
    gutterSub_ = BaseGameManager::onGutterBall.subscribe([this] { onGutterBall(); });
    gameOverSub_ = BaseGameManager::onGameOver.subscribe([this](int vic) { onGameOver(vic); });
}

void GameScript::onDisable() {
    BaseGameManager::onBallHitBowlingPit.unsubscribe(pitSub_);
    BaseGameManager::onPinDown.unsubscribe(pinDownSub_);
    BaseGameManager::onGutterBall.unsubscribe(gutterSub_);
    BaseGameManager::onGameOver.unsubscribe(gameOverSub_);
}

void GameScript::onBallHitBowlingPit(const std::string& id) {
    // The id "bowlingPit" passes and "SlowZone" does not. A second hit during a throw is dropped,
    // since m_canReset stays false until resolve ends.
    if (id.find("Pit") == std::string::npos || !m_canReset || m_gameover)
        return;
    m_canReset = false;
    startRoutine(settle());
}

void GameScript::onGameOver(int vic) {
    (void)vic;
    m_gameover = true;
}

zen::Routine GameScript::settle() {
    co_await zen::WaitForSeconds{timeToWaitBeforeResettingPins};
    if (testPerfectGame)
        m_score = 10;
    // Raised before resolve, so m_throw is 1 while the first ball is scored and finishThrow can
    // choose its handler by it.
    ++m_throw;
    co_await resolve();
}

zen::Routine GameScript::resolve() {
    scoreThrow();
    co_await zen::NextFrame{};
    BaseGameManager::sweepPins();
    co_await zen::WaitForSeconds{0.5};
    BaseGameManager::fadeOut();
    co_await zen::NextFrame{};
    finishThrow();
    m_canReset = true;
}

void GameScript::scoreThrow() {
    BaseGameManager::setPins(true);
    // The deck cannot give more pins than stand; the count reported is the one the rack moves on.
    m_score = std::clamp(m_score, 0, frameProgress_.standing());
    if (m_throw == 1)
        m_prevScore = m_score;
    if (m_gameover)
        return;
    const int scored = m_score;
    lastAction_ = frameProgress_.roll(scored);
    // Frame, throw and turn still describe the ball just bowled; endFrame changes them later, in
    // finishThrow.
    BaseGameManager::setScore(m_frame, m_throw, scored, m_gutterBall, m_currentTurn);
}

void GameScript::finishThrow() {
    BaseGameManager::fadeIn();
    if (testPerfectGame)
        m_score = 10;
    m_gutterBall = false;
    if (!m_gameover) {
        if (m_frame == MAX_NOM_FRAMES)
            handleFinalThrow();
        else if (m_throw == 2)
            handleThrow2();
        else
            handleThrow1();
    }
    BaseGameManager::setPins(false);
    BaseGameManager::resetPlayer(m_currentTurn);
    if (!m_gameover)
        BaseGameManager::showTitleCard("Frame " + std::to_string(m_frame + 1) + " throw " +
                                       std::to_string(m_throw + 1));
}

void GameScript::handleThrow1() {
    if (lastAction_ == RackAction::FrameOver) {
        endFrame();
    } else {
        BaseGameManager::removePins();
        m_score = 0;
        setRemainingThrow("1");
    }
}

void GameScript::handleThrow2() {
    endFrame();
}

void GameScript::handleFinalThrow() {
    // The tenth frame is bowled out: a strike or spare earns a third ball at a fresh rack.
    switch (lastAction_) {
    case RackAction::FrameOver:
        endFrame();
        return;
    case RackAction::FreshRack:
        BaseGameManager::resetPins();
        break;
    case RackAction::KeepStanding:
        BaseGameManager::removePins();
        break;
    }
    m_score = 0;
    setRemainingThrow(std::to_string(frameProgress_.remaining()));
}

void GameScript::endFrame() {
    m_throw = 0;
    ++m_frame;
    m_score = 0;
    BaseGameManager::resetPins();
    nextTurn();
}

void GameScript::startFrame() {
    frameProgress_ = FrameProgress(m_frame == MAX_NOM_FRAMES);
    lastAction_ = RackAction::KeepStanding;
    setRemainingThrow(std::to_string(frameProgress_.remaining()));
}

void GameScript::nextTurn() {
    const int bowlers = std::max(1, nomPlayers);
    ++m_currentTurn;
    // endFrame has already raised m_frame, so it is put back while bowlers remain. With two
    // bowlers in frame 0, the first takes it to 1 and back to 0; the second leaves it at 1 and the
    // turn wraps to 0.
    if (bowlers > 1 && m_currentTurn != bowlers) {
        // The next bowler bowls the same frame.
        m_throw = 0;
        m_prevScore = 0;
        --m_frame;
        m_score = 0;
    }
    if (m_currentTurn >= bowlers) {
        // Tested only after the last bowler, so all of them get the final frame: with
        // MAX_NOM_FRAMES at 9, the game ends when m_frame reaches 10.
        if (m_frame > MAX_NOM_FRAMES)
            BaseGameManager::gameover(1);
        m_currentTurn = 0;
    }
    startFrame();
    BaseGameManager::playersTurn(m_currentTurn);
}

void GameScript::doGameOver() {
    ZEN_LOG_INFO("bowling", "doGameOver%d", m_currentTurn);
    if (nomPlayers == 1 || nomPlayers == m_currentTurn) {
        BaseGameManager::gameover(1);
        return;
    }
    ++m_frame;
    BaseGameManager::resetPins();
    nextTurn();
}

void GameScript::inspect(zen::Inspector& out) const {
    out.field("frame", m_frame);
    out.field("throw", m_throw);
    out.field("currentTurn", m_currentTurn);
    out.field("pinsStanding", frameProgress_.standing());
    out.field("remainingThrow", remainingThrow_);
    out.field("gameOver", m_gameover);
}

} // namespace games::bowling
