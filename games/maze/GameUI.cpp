/*
 * Turns button clicks and the back key into pausing, leaving and the help view. The handlers share
 * the engine's time scale: pause() toggles it, back() sets it to 0 and both answers of the panel
 * set it back to 1. help() reads it before opening, and keeps its own state in Util::helpView and
 * the two drag fields, which carry the ball's damping from the opening call to the closing one.
 */
#include "games/maze/GameUI.h"

#include "engine/core/Bound.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/maze/GoalDetect.h"
#include "games/maze/Util.h"

namespace games::maze {

using namespace zen;

void GameUI::onStart() {
    if (backPanel)
        backPanel->setActive(false);
    Ref<GameUI> self(this);
    // Each button is optional: an empty Ref is skipped, so a scene without it still starts.
    auto bind = [&](Ref<Button>& b, void (GameUI::*fn)()) {
        if (b)
            b->onClick += zen::bound(self, fn);
    };
    bind(pausePlayButton, &GameUI::pause);
    bind(backPlayButton, &GameUI::back);
    bind(backPanelOkButton, &GameUI::backOk);
    bind(backPanelCancelButton, &GameUI::backCancel);
    bind(helpButton, &GameUI::help);
}

void GameUI::onUpdate() {
    if (!Input::getKeyDown(KeyCode::Escape))
        return;
    if (backPanel && backPanel->activeSelf())
        backOk();
    else
        back();
}

// Leaving the scene any way must not leave the next one stopped.
void GameUI::onDestroy() {
    Time::setTimeScale(1.f);
}

void GameUI::pause() {
    // Any scale other than 1 counts as stopped, so a click then resumes.
    if (Time::timeScale() != 1.f) {
        Time::setTimeScale(1.f);
        if (pausePlayButtonText)
            pausePlayButtonText->text = "Pause?";
    } else {
        Time::setTimeScale(0.f);
        if (pausePlayButtonText)
            pausePlayButtonText->text = "Game\nPaused!";
    }
}

void GameUI::back() {
    Time::setTimeScale(0.f);
    if (backPanel)
        backPanel->setActive(true);
    if (playDetails)
        playDetails->setActive(false);
}

void GameUI::backOk() {
    Time::setTimeScale(1.f);
    SceneManager::loadScene(Util::menuScene);
}

void GameUI::backCancel() {
    if (backPanel)
        backPanel->setActive(false);
    if (playDetails)
        playDetails->setActive(true);
    Time::setTimeScale(1.f);
}

void GameUI::help() {
    if (Util::helpView) {
        Util::helpView = false;
        if (Camera* cam = Camera::main())
            cam->fieldOfView = 65.f;
        // Opening destroyed the body, so closing builds a new one. Only the drags are carried
        // over; the mass is set afresh.
        if (ball && !ball->get<Rigidbody>()) {
            auto& body = ball->add<Rigidbody>();
            body.setMass(1000.f);
            body.setDrag(ballDrag_);
            body.setAngularDrag(ballAngularDrag_);
        }
        if (helpCamera)
            helpCamera->setEnabled(false);
        return;
    }
    // Opening is refused while time stands still, with a buzz instead; closing, handled above, is
    // not.
    if (Time::timeScale() == 0.f) {
        Haptics::current().vibrate(GoalDetect::kVibrationMs);
        return;
    }
    Util::helpView = true;
    if (ball)
        if (auto* body = ball->get<Rigidbody>()) {
            // Both drags must be read before the body is destroyed.
            ballDrag_ = body->drag();
            ballAngularDrag_ = body->angularDrag();
            body->destroy();
        }
    if (helpCamera)
        helpCamera->setEnabled(true);
}

} // namespace games::maze
