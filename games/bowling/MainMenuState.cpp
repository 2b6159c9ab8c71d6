/*
 * Turns button ids into panel switches, stored choices and the start of a game. Clicks arrive
 * through the BaseGameManager::onButtonPress event, and the back key calls the same handler
 * directly, so both take one path. Opponent, difficulty and alley live in Prefs and the graphics
 * choice in zen::QualitySettings::level; the labels only mirror those values. StartGame reads its
 * choices back from Prefs, so a toggle has to store its value as well as change a caption.
 */
#include "games/bowling/MainMenuState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Label.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/ConnectManager.h"
#include "games/bowling/LaneModes.h"

namespace games::bowling {

namespace {
// Steps the stored choice by one, wraps to 0 past the end and stores the result before returning
// it. With three options a stored 2 becomes 3 and wraps to 0, while an unset key with fallback 1
// becomes 2. An empty list gives 0. The fallback has to match the one in refreshPictures, or the
// first press would skip or repeat an option.
int next(const std::string& key, int fallback, size_t count) {
    zen::Prefs& prefs = zen::Prefs::current();
    int v = prefs.getInt(key, fallback) + 1;
    if (v >= static_cast<int>(count) || v < 0)
        v = 0;
    prefs.setInt(key, v);
    return v;
}
} // namespace

void MainMenuState::onStart() {
    // The alley goes back to option 0 on start, before the captions are filled; difficulty and
    // opponent keep their stored values.
    zen::Prefs::current().setInt("Alley", 0);
    refreshPictures();
}

void MainMenuState::onEnable() {
    sub_ = BaseGameManager::onButtonPress.subscribe([this](const std::string& id) { onButtonPress(id); });
}

void MainMenuState::onDisable() {
    BaseGameManager::onButtonPress.unsubscribe(sub_);
}

void MainMenuState::onUpdate() {
    // The back key closes an open panel, and from the first panel leaves for the main menu.
    const zen::InputSystem* input = zen::Input::system();
    if (!input || !input->keyDown(zen::KeyCode::Escape))
        return;
    // The first open panel in this order wins, so one press closes one panel.
    if (configPanel && configPanel->activeSelf())
        onButtonPress("ConfigBack");
    else if (optionsPanel && optionsPanel->activeSelf())
        onButtonPress("OptionsBack");
    else if (alleyPanel && alleyPanel->activeSelf())
        onButtonPress("AlleyBack");
    else
        onButtonPress("BackToMenu");
}

void MainMenuState::setPicture(const zen::Ref<zen::Label>& button, const std::vector<std::string>& list,
                               int index) {
    // An index outside the list leaves the caption as it was, so a short or empty list is harmless
    // here.
    if (button && index >= 0 && index < static_cast<int>(list.size()))
        button->text = list[static_cast<size_t>(index)];
}

void MainMenuState::refreshPictures() {
    const zen::Prefs& prefs = zen::Prefs::current();
    setPicture(graphicsQuality, graphicsTextures, zen::QualitySettings::level);
    setPicture(aiDifficultyButton, aiLevels, prefs.getInt("AIDifficultyX", 1));
    setPicture(enemyButton, enemyTextures, prefs.getInt("Enemy", 0));
    setPicture(selectedAlley, alleySelect, prefs.getInt("Alley", 0));
}

void MainMenuState::show(const zen::Ref<zen::SceneObject>& panel, bool on) {
    if (panel)
        panel->setActive(on);
}

int MainMenuState::startLevel() {
    return alleyMode(zen::Prefs::current().getInt("Alley", 0)).mode;
}

void MainMenuState::onButtonPress(const std::string& id) {
    zen::Prefs& prefs = zen::Prefs::current();
    if (id == "SinglePlayer") {
        show(configPanel, true);
        show(mainPanel, false);
        ZEN_LOG_INFO("bowling", "SinglePlayerBtn");
    } else if (id == "ConfigBack") {
        show(configPanel, false);
        show(mainPanel, true);
    } else if (id == "Options") {
        show(optionsPanel, true);
        show(mainPanel, false);
    } else if (id == "OptionsBack") {
        ZEN_LOG_INFO("bowling", "optionsBack");
        show(optionsPanel, false);
        show(mainPanel, true);
    } else if (id == "AlleySelect") {
        show(alleyPanel, true);
        show(mainPanel, false);
    } else if (id == "AlleyBack") {
        show(alleyPanel, false);
        show(mainPanel, true);
    } else if (id == "AlleyToggle") {
        setPicture(selectedAlley, alleySelect, next("Alley", 0, alleySelect.size()));
    } else if (id == "AIToggle") {
        setPicture(aiDifficultyButton, aiLevels, next("AIDifficultyX", 1, aiLevels.size()));
    } else if (id == "Player2Toggle") {
        setPicture(enemyButton, enemyTextures, next("Enemy", 0, enemyTextures.size()));
    } else if (id == "GraphicsToggle") {
        // Levels cycle 0, 1, 2 and back to 0; a level outside that range is left alone.
        const int old = zen::QualitySettings::level;
        if (old >= 0 && old <= 2)
            zen::QualitySettings::level = old == 2 ? 0 : old + 1;
        ZEN_LOG_INFO("bowling", "toggleQuality%d oldquality %d", zen::QualitySettings::level, old);
        setPicture(graphicsQuality, graphicsTextures, zen::QualitySettings::level);
    } else if (id == "StartGame") {
        const int enemy = prefs.getInt("Enemy", 0);
        ensureConnectManager();
        // Opponent choice 0 passes 1 and 0, a lone human; 1 passes 1 and 1, adding a computer
        // bowler; 2 passes 2 and 0, two humans.
        BaseGameManager::connect(true, startLevel(), enemy == 2 ? 2 : 1, enemy == 1 ? 1 : 0);
        ZEN_LOG_INFO("bowling", "StartGame");
    } else if (id == "Practice") {
        ensureConnectManager();
        BaseGameManager::connect(true, practiceMode().mode, 1, 0);
    } else if (id == "BackToMenu") {
        zen::SceneManager::loadScene("MainMenu");
    }
}

} // namespace games::bowling
