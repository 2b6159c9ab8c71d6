// HumanPlayer: the bowler at the phone. An upward swipe throws the ball; dragging on the lane
// turns it to aim.
#pragma once

#include "engine/core/Math.h"
#include "games/bowling/BasePlayer.h"

namespace games::bowling {

class HumanPlayer : public BasePlayer {
public:
    float rotationSpeed = 5.f;
    float minAngle = 80.f, maxAngle = 100.f;
    float powerScalarPerLevel = 0.25f;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    void onFlick(zen::vec3 start, zen::vec3 end, float pow);
    [[nodiscard]] float throwPower() const { return m_power; }

private:
    float m_power = 0.f;
    float m_xScalar = 0.f;
    int flickSub_ = 0;
};

} // namespace games::bowling
