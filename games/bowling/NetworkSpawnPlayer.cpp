/*
 * Fills the lane on start, from the stored counts or with one human for practice. Humans are
 * spawned before computers, so they take the lower slots and the first turns, and the rack comes
 * last. Each spawned bowler refreshes the match's player count and then calls startGame.
 */
#include "games/bowling/NetworkSpawnPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "games/bowling/Ball.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/BasePlayer.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/Scoreboard.h"

#include <algorithm>

namespace games::bowling {

void NetworkSpawnPlayer::onStart() {
    const zen::Prefs& prefs = zen::Prefs::current();
    if (practice)
        onSpawnPlayers(1, 0);
    else
        onSpawnPlayers(prefs.getInt("HumansToSpawn", 0), prefs.getInt("AisToSpawn", 0));
}

void NetworkSpawnPlayer::onSpawnPlayers(int localHumansToSpawn, int nomAI) {
    // The board keeps two bowler slots; the first human is there unless computers fill the lane.
    nomAI = std::clamp(nomAI, 0, Scoreboard::MAX_PLAYERS);
    // Computers are clamped first and humans get what is left, which also keeps this upper bound
    // from going below zero. With two slots, two humans and one computer become one of each, while
    // two computers leave no human.
    int humans = std::clamp(localHumansToSpawn, 0, Scoreboard::MAX_PLAYERS - nomAI);
    if (humans == 0 && nomAI < Scoreboard::MAX_PLAYERS)
        humans = 1;
    int slot = 0;
    // Template numbers start at 1 for humans, while slot starts at 0 and runs on across both
    // loops.
    for (int h = 1; h <= humans; ++h)
        spawnBowler("HumanPlayer" + std::to_string(h), slot);
    const int difficulty = zen::Prefs::current().getInt("AIDifficultyX", 1);
    for (int a = 0; a < nomAI; ++a)
        spawnBowler("AIPlayer" + std::to_string(difficulty), slot);
    zen::Resources::instantiate("Pins1", zen::vec3(0.f), zen::quat(1.f, 0.f, 0.f, 0.f));
}

void NetworkSpawnPlayer::spawnBowler(const std::string& templateName, int& slot) {
    zen::SceneObject* o = zen::Resources::instantiate(templateName, spawnLoc, zen::quat(1.f, 0.f, 0.f, 0.f));
    if (!o) {
        ZEN_LOG_ERROR("bowling", "the lane has no bowler template '%s'", templateName.c_str());
        return;
    }
    // Slots follow the spawn order, so two computer bowlers from one template still take turns.
    if (auto* bowler = o->get<BasePlayer>())
        bowler->playerIndex = slot++;
    // The count comes from the scene and is written to each GameScript before startGame, so the
    // match does not start on an old number.
    const int count = static_cast<int>(object().scene().findComponents<BasePlayer>().size());
    for (GameScript* game : object().scene().findComponents<GameScript>())
        game->nomPlayers = count;
    BaseGameManager::startGame();
}

} // namespace games::bowling
