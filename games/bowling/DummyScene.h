// DummyScene: the practice lane's controller. It uses the pins and the setter as a match does but
// keeps no score: after each ball the rack is cleared or set up again and the ball comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace games::bowling {

class DummyScene : public zen::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

    void onBallHitBowlingPit(const std::string& id);
    [[nodiscard]] int pinsThisBall() const { return m_score; }
    [[nodiscard]] bool clear() const { return m_isClear; }
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine resolve();

    int m_playerTurn = 1;
    int m_score = 0;
    int m_throw = 0;
    bool m_isClear = true;
    int pitSub_ = 0, pinDownSub_ = 0;
};

} // namespace games::bowling
