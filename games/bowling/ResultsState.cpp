/*
 * Shows the final scores when the game-over event arrives, then handles the restart and menu
 * buttons. Scores come from the scoreboard's slots 0 and 1, and the winner is decided here by
 * comparing them, not from the event's argument. The panel's active state doubles as the gate for
 * the buttons, so it has to be hidden on start.
 */
#include "games/bowling/ResultsState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/PlayerScore.h"
#include "games/bowling/Scoreboard.h"

namespace games::bowling {

void ResultsState::onStart() {
    if (gameoverPanel)
        gameoverPanel->setActive(false);
}

void ResultsState::onEnable() {
    overSub_ = BaseGameManager::onGameOver.subscribe([this](int vic) { onGameOver(vic); });
    buttonSub_ =
        BaseGameManager::onButtonPress.subscribe([this](const std::string& id) { onButtonPress(id); });
}

void ResultsState::onDisable() {
    BaseGameManager::onGameOver.unsubscribe(overSub_);
    BaseGameManager::onButtonPress.unsubscribe(buttonSub_);
}

void ResultsState::onGameOver(int vic) {
    (void)vic;
    if (pauseButton)
        pauseButton->setActive(false);
    zen::Engine& engine = zen::Engine::current();
    GameScript* game = engine.findObjectOfType<GameScript>();
    Scoreboard* board = engine.findObjectOfType<Scoreboard>();
    // Reads the best total kept by PlayerScore, which moves only when getScoreForFrame is called.
    // A missing board or slot counts as 0.
    auto best = [board](int slot) {
        PlayerScore* s = board ? board->getPlayerScore(slot) : nullptr;
        return s ? s->getScore() : 0;
    };
    const int p1 = best(0), p2 = best(1);
    // Without a match controller the result is shown as a single-player game, with no second score
    // and no winner named.
    if (!game || game->nomPlayers == 1) {
        if (player1Label)
            player1Label->text = "Player 1 :  " + std::to_string(p1);
        if (player2Label)
            player2Label->object().setActive(false);
        if (winnerLabel)
            winnerLabel->text = "GAMEOVER";
    } else {
        if (player1Label)
            player1Label->text = "Player 1 :  " + std::to_string(p1);
        if (player2Label)
            player2Label->text = "Player 2 :  " + std::to_string(p2);
        // Equal totals, such as 120 and 120, fall through to the last text.
        if (winnerLabel)
            winnerLabel->text = p1 > p2 ? "Player 1 Wins!" : p2 > p1 ? "Player 2 Wins!" : "No one wins!";
    }
    ZEN_LOG_INFO("bowling", "GameOver");
    // Shown last, once the labels hold their final text; from here on the buttons respond.
    if (gameoverPanel)
        gameoverPanel->setActive(true);
}

void ResultsState::onButtonPress(const std::string& id) {
    // The button event is shared with other listeners, so presses made before the game is over are
    // ignored here.
    if (!gameoverPanel || !gameoverPanel->activeSelf())
        return;
    if (id == "Restart") {
        zen::SceneManager::reloadScene();
        ZEN_LOG_INFO("bowling", "GmeOverBTNRestart");
    } else if (id == "Main Menu") {
        zen::SceneManager::loadScene("MainMenu");
        ZEN_LOG_INFO("bowling", "GameOverBtnMenu");
    }
}

} // namespace games::bowling
