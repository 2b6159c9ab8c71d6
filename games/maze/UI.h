// UI: the maze menu. Panels for play, the top three, grid size settings and exit; the play button
// loads the play scene in the background behind a progress bar. Exit and the back key lead to the
// app's main menu (a sub-panel closes to the menu panel first), and so does the back button in the
// corner at once; quitting is the main menu's business.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace zen {
class AsyncOperation;
class Button;
class Label;
class RectTransform;
class SceneObject;
class Slider;
} // namespace zen

namespace games::maze {

class UI : public zen::Behaviour {
public:
    static constexpr int kMinSize = 3, kMaxSize = 30;
    zen::Ref<zen::SceneObject> menuPanel, playPanel, hScorePanel, settingsPanel, exitPanel, loadingPanel;
    zen::Ref<zen::Button> playButton, hScoreButton, settingsButton, exitButton, playButtonBack,
        hScoreButtonBack, settingsButtonOk, exitButtonBack, timeTrialPlayButton, exitButtonOk;
    zen::Ref<zen::Button> backToMenuButton;
    zen::Ref<zen::Slider> rowSlider, columnSlider;
    zen::Ref<zen::Label> rowText, columnText, loadingText, HScores;
    zen::Ref<zen::RectTransform> loadingImage;

    void showOnly(const zen::Ref<zen::SceneObject>& panel);
    void startLoading();
    void back();  // the back key: a sub-panel closes to the menu panel, the menu panel leaves
    void leave(); // to the app's main menu, unless the play scene is already on its way

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine load();
    std::shared_ptr<zen::AsyncOperation> loading_;
    float progress_ = 0.f;
};

} // namespace games::maze
