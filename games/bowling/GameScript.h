// GameScript: the lane's match controller. It turns "the ball reached the pit" into a scored throw,
// a pin reset and a change of turn; the lane drives it through the event hub with pin counts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "games/bowling/FrameProgress.h"

#include <string>

namespace games::bowling {

class Scoreboard;

class GameScript : public zen::Behaviour {
public:
    // Index of the last frame; copied from nomFrames when the controller starts.
    static inline int MAX_NOM_FRAMES = 9;
    // The running controller (pins write its remaining-throws text).
    static inline zen::Ref<GameScript> ins;

    float timeToWaitBeforeResettingPins = 2.f;
    bool testPerfectGame = false; // every throw counts ten pins
    int nomFrames = 9;
    int nomPlayers = 1; // set by the start-up from the bowlers it spawned

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void onBallHitBowlingPit(const std::string& id);
    void onPinDown() { ++m_score; }
    void onGutterBall() { m_gutterBall = true; }
    void onGameOver(int vic);

    void nextTurn();
    void doGameOver();
    void handleFinalThrow();
    void handleThrow1();

    [[nodiscard]] int currentTurn() const { return m_currentTurn; }
    [[nodiscard]] int frame() const { return m_frame; }
    [[nodiscard]] int throwsMade() const { return m_throw; }
    [[nodiscard]] bool isGameOver() const { return m_gameover; }
    // False while a throw is being settled and resolved.
    [[nodiscard]] bool canReset() const { return m_canReset; }
    [[nodiscard]] int pinsStanding() const { return frameProgress_.standing(); }
    // The remaining-throws text ("2" or "1").
    [[nodiscard]] const std::string& remainingThrow() const { return remainingThrow_; }
    void setRemainingThrow(std::string text) { remainingThrow_ = std::move(text); }
    [[nodiscard]] Scoreboard* scoreboard() const { return m_scoreboard.get(); }

    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine settle();
    zen::Routine resolve();
    void scoreThrow();  // resolve step 1: the throw is counted and reported
    void finishThrow(); // resolve step 4: the rack and the turn move on
    void handleThrow2();
    void endFrame(); // the bowler's frame is over: the next bowler or the next frame
    void startFrame();

    int m_throw = 0;
    int m_frame = 0;
    int m_score = 0;
    bool m_gutterBall = false;
    bool m_gameover = false;
    int m_prevScore = 0;
    bool m_canReset = true;
    int m_currentTurn = 0;
    zen::Ref<Scoreboard> m_scoreboard;
    std::string remainingThrow_ = "2";
    FrameProgress frameProgress_;
    RackAction lastAction_ = RackAction::KeepStanding; // what the throw being resolved left
    int pitSub_ = 0, pinDownSub_ = 0, gutterSub_ = 0, gameOverSub_ = 0;
};

} // namespace games::bowling
