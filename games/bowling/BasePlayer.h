// BasePlayer: a bowler. It owns a ball, knows whose turn it is, shows its ball only on its turn
// and has the ball put back when a throw has been resolved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace games::bowling {

class Ball;

class BasePlayer : public zen::Behaviour {
public:
    float xScalar = 0.25f;
    float power = 100.f;
    int playerIndex = 0;
    float xMax = 1.f; // largest random sideways angle of a computer throw, degrees

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    virtual void onPlayerTurn(int pi);
    virtual void reset();
    void onGameOver() { m_gameOver = true; }

    [[nodiscard]] Ball* ball() const { return m_ball.get(); }
    [[nodiscard]] bool myTurn() const { return m_myTurn; }
    [[nodiscard]] bool fired() const { return m_fired; }
    void inspect(zen::Inspector& out) const override;

protected:
    zen::Ref<Ball> m_ball;
    bool m_fired = false;
    bool m_gameOver = false;
    bool m_myTurn = false;
    int m_frame = 0;

private:
    int turnSub_ = 0, resetSub_ = 0, gameOverSub_ = 0;
};

} // namespace games::bowling
