// MainMenuState: the bowling menu: opponent, computer difficulty, alley and graphics choices, and
// the start that hands the lane its bowlers and mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace zen {
class Label;
}

namespace games::bowling {

class MainMenuState : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> mainPanel, optionsPanel, lobbyPanel, configPanel, alleyPanel;
    // The buttons whose caption shows the choice.
    zen::Ref<zen::Label> graphicsQuality, aiDifficultyButton, enemyButton, selectedAlley;
    // The choices (their count is the number of options); shown as the buttons' captions.
    std::vector<std::string> aiLevels, enemyTextures, alleySelect, graphicsTextures;
    int lvltoLoad = 1;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onButtonPress(const std::string& id);

    // The lane mode "StartGame" opens for the stored alley.
    [[nodiscard]] static int startLevel();

private:
    void show(const zen::Ref<zen::SceneObject>& panel, bool on);
    void refreshPictures();
    static void setPicture(const zen::Ref<zen::Label>& button, const std::vector<std::string>& list,
                           int index);
    int sub_ = 0;
};

} // namespace games::bowling
