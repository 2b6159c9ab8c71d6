// ResultsState: the game-over panel with each bowler's total and the winner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace zen {
class Label;
}

namespace games::bowling {

class ResultsState : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> gameoverPanel;
    zen::Ref<zen::Label> player1Label, player2Label, winnerLabel;
    zen::Ref<zen::SceneObject> pauseButton;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onGameOver(int vic);
    void onButtonPress(const std::string& id);

private:
    int overSub_ = 0, buttonSub_ = 0;
};

} // namespace games::bowling
