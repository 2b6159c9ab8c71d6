// AIPlayer: the computer bowler. On its turn it waits, then throws with a random strength and a
// small random angle; on its second ball it steps across to the nearest standing pin first.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "games/bowling/BasePlayer.h"

#include <vector>

namespace games::bowling {

class Pin;

class AIPlayer : public BasePlayer {
public:
    float minPower = 0.25f, maxPower = 1000.f;
    float aiWaitTime = 1.f;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPlayerTurn(int pi) override;

    [[nodiscard]] float targetX() const { return m_targetX; }

private:
    zen::Routine throwBall();
    void takePins();

    std::vector<zen::Ref<Pin>> m_pins;
    float m_targetX = 0.f;
    float homeX_ = 0.f;
};

} // namespace games::bowling
