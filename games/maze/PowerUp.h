// A power-up pick-up on the maze floor; the ball reads its code when it touches it.
#pragma once

#include "engine/core/Component.h"

namespace games::maze {

class PowerUp : public zen::Behaviour {
public:
    int powerUpCode = 0; // 0..6, see Control's power-up effects
    void inspect(zen::Inspector& out) const override { out.field("powerUpCode", powerUpCode); }
};

} // namespace games::maze
