/*
 * Pauses by setting the global time scale to 0 and slides the panel with a tween that ignores that
 * scale. Panel buttons come through the shared onButtonPress event, and the back key calls the
 * handler directly. The time scale itself is the pause state; no separate flag is kept.
 */
#include "games/bowling/PausePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void PausePanel::onEnable() {
    sub_ = BaseGameManager::onButtonPress.subscribe([this](const std::string& id) { onButtonPress(id); });
}

void PausePanel::onDisable() {
    BaseGameManager::onButtonPress.unsubscribe(sub_);
}

void PausePanel::onUpdate() {
    // The back key is the way out, paused or not, as the panel's "Main Menu" is.
    const zen::InputSystem* input = zen::Input::system();
    if (input && input->keyDown(zen::KeyCode::Escape))
        onButtonPress("Main Menu");
}

void PausePanel::onButtonPress(const std::string& id) {
    if (id == "AudioToggle") {
        zen::Prefs& prefs = zen::Prefs::current();
        // Volume is a switch: 0 becomes 1 and anything else becomes 0. It is stored before
        // toggleAudio is called, so listeners that read the preference find the new value.
        prefs.setFloat("AudioVolume", prefs.getFloat("AudioVolume", 0.f) == 0.f ? 1.f : 0.f);
        BaseGameManager::toggleAudio();
    } else if (id == "Pause") {
        togglePause();
        ZEN_LOG_INFO("bowling", "PauseBtn");
    } else if (id == "Restart") {
        // Time is set running again before the reload, so a restart from pause does not leave the
        // scale at 0.
        zen::Time::setTimeScale(1.f);
        zen::SceneManager::reloadScene();
        ZEN_LOG_INFO("bowling", "PauseRestartBtn");
    } else if (id == "Main Menu") {
        zen::Time::setTimeScale(1.f);
        zen::SceneManager::loadScene("MainMenu");
        ZEN_LOG_INFO("bowling", "PauseMenuBtn");
    }
}

void PausePanel::togglePause() {
    // Only exact 0 and 1 are handled; at any other time scale the button changes nothing.
    if (zen::Time::timeScale() == 0.f) {
        zen::Time::setTimeScale(1.f);
        movePanel(unapuseXPos);
    } else if (zen::Time::timeScale() == 1.f) {
        zen::Time::setTimeScale(0.f);
        movePanel(pauseXPos);
    }
}

void PausePanel::movePanel(float x) {
    if (!pausePanel)
        return;
    auto* rect = pausePanel->get<zen::RectTransform>();
    if (!rect)
        return;
    zen::Ref<zen::RectTransform> r(*rect);
    // With the default values pausing gives 1.4 - 0.9 = 0.5 and resuming gives 0.5 - 0.9 = -0.4,
    // left of the parent's edge.
    const float anchorX = x - screenOffset;
    // Ends a slide still running for this component, so a quick second press does not leave two
    // tweens writing the same anchor.
    zen::Tween::kill(*this);
    zen::Tween::to<float>([r] { return r ? r->anchorMin.x : 0.f; },
                          [r](float v) {
                              if (r)
                                  r->anchorMin.x = r->anchorMax.x = v;
                          },
                          anchorX, 1.f)
        .ease(zen::Ease::OutCubic)
        .realTime()
        .target(*this);
}

} // namespace games::bowling
