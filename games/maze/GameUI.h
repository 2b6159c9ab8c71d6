// GameUI: the play scene's buttons: pause, back (with its confirm panel, the game stopped behind it)
// and the help view that freezes the ball for panning and zooming. The back key opens the back
// panel, and pressed again leaves as its OK does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Button;
class Label;
class SceneObject;
} // namespace zen

namespace games::maze {

class GameUI : public zen::Behaviour {
public:
    zen::Ref<zen::Button> pausePlayButton, backPlayButton, backPanelOkButton, backPanelCancelButton,
        helpButton;
    zen::Ref<zen::Label> pausePlayButtonText;
    zen::Ref<zen::SceneObject> playDetails, backPanel, ball;
    zen::Ref<zen::Behaviour> helpCamera; // the pan-and-zoom camera behaviour, on while the help view is

    void pause();
    void back();
    void backOk();
    void backCancel();
    void help();

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    float ballDrag_ = 0.f, ballAngularDrag_ = 0.05f; // kept for the body the help view gives back
};

} // namespace games::maze
