/*
 * Carries a start from the menu over to the lane: the connect event stores the bowler counts and
 * the lane mode in the preferences, then loads the lane scene. K_CONNECT_MANAGER refers to the one
 * live manager, which stays through scene loads and listens while it is enabled.
 */
#include "games/bowling/ConnectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/LaneModes.h"

namespace games::bowling {

void ConnectManager::onCreate() {
    if (K_CONNECT_MANAGER && K_CONNECT_MANAGER.get() != this) {
        // One manager per run: a newcomer would load the lane twice for one start.
        object().destroy();
        return;
    }
    K_CONNECT_MANAGER = *this;
    // Without this the scene load that connect() asks for would take the manager down with the old
    // scene.
    object().dontDestroyOnLoad();
    if (zen::SceneObject* o = zen::Engine::current().find("LobbyPlayerGT"))
        if (auto* label = o->get<zen::Label>())
            playersInRoomLbl = *label;
}

void ConnectManager::onEnable() {
    // The ids are kept so that onDisable() can drop these lambdas, which capture this and must not
    // outlive it.
    connectSub_ = BaseGameManager::onConnect.subscribe(
        [this](bool offline, int lvl, int humans, int ai) { connect(offline, lvl, humans, ai); });
    disconnectSub_ = BaseGameManager::onDisconnect.subscribe([this] { disconnect(); });
}

void ConnectManager::onDisable() {
    BaseGameManager::onConnect.unsubscribe(connectSub_);
    BaseGameManager::onDisconnect.unsubscribe(disconnectSub_);
}

void ConnectManager::connect(bool offlineMode, int levelToLoad, int nomHumans, int nomAI) {
    (void)offlineMode;
    m_levelToLoad = levelToLoad;
    m_nomHumans = nomHumans;
    m_aiToSpawn = nomAI;
    m_playersInRoom = nomHumans + nomAI;
    zen::Prefs& prefs = zen::Prefs::current();
    // The preferences are written before the load, so they are in place when the lane starts up.
    prefs.setInt("AisToSpawn", nomAI);
    prefs.setInt("HumansToSpawn", nomHumans);
    // The level is a lane mode: every mode opens the one lane scene, never the splash or the menu.
    prefs.setInt("LaneMode", laneMode(levelToLoad).mode);
    zen::SceneManager::loadScene(kLaneSceneIndex);
}

void ensureConnectManager() {
    // A live manager makes the call do nothing, so it can be repeated.
    if (ConnectManager::K_CONNECT_MANAGER)
        return;
    zen::Engine::current().activeScene().spawn("ConnectManager").add<ConnectManager>();
}

} // namespace games::bowling
