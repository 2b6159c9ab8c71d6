// NetworkSpawnPlayer: the lane's start-up. It spawns the bowlers the menu asked for, then the pin
// rack, and tells the match controller how many bowlers there are.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace games::bowling {

class NetworkSpawnPlayer : public zen::Behaviour {
public:
    zen::vec3 spawnLoc{0.f, 0.f, -0.21f};
    bool practice = false; // the practice lane: one human bowler, whatever the menu stored

    void onStart() override;
    void onSpawnPlayers(int localHumansToSpawn, int nomAI);

private:
    void spawnBowler(const std::string& templateName, int& slot);
};

} // namespace games::bowling
