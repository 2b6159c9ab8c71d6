// PausePanel: pause and resume (the time scale), the bowling volume switch, restart and the way
// back to the main menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace games::bowling {

class PausePanel : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> pausePanel;
    float pauseXPos = 1.4f;    // where the panel shows while paused
    float unapuseXPos = 0.5f;  // where it waits while the game runs
    float screenOffset = 0.9f; // a panel x of pauseXPos lands at the middle of the screen

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onButtonPress(const std::string& id);
    void togglePause();

private:
    void movePanel(float x);
    int sub_ = 0;
};

} // namespace games::bowling
