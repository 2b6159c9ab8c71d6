// ConnectManager: takes the bowling menu's start (bowler counts and lane mode), writes the counts
// for the lane's start-up and opens the lane scene in that mode. One lives per run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Label;
}

namespace games::bowling {

class ConnectManager : public zen::Behaviour {
public:
    // The live manager; a second one yields to it.
    static inline zen::Ref<ConnectManager> K_CONNECT_MANAGER;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void connect(bool offlineMode, int levelToLoad, int nomHumans, int nomAI);
    void disconnect() {}

    [[nodiscard]] int levelToLoad() const { return m_levelToLoad; }

private:
    int m_levelToLoad = 0;
    int m_playersInRoom = 0;
    int m_aiToSpawn = 0;
    int m_nomHumans = 0;
    zen::Ref<zen::Label> playersInRoomLbl;
    int connectSub_ = 0, disconnectSub_ = 0;
};

// Spawns the connection manager of the run unless one is live already.
void ensureConnectManager();

} // namespace games::bowling
