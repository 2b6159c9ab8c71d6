#include "games/maze/IntroVideo.h"

#include "engine/core/Bound.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/maze/Util.h"

namespace games::maze {

using namespace zen;

void IntroVideo::onStart() {
    if (introVideo)
        introVideo->prepare();
    if (backButton)
        backButton->onClick += zen::bound(Ref<IntroVideo>(this), &IntroVideo::leave);
    startRoutine(run());
}

void IntroVideo::onUpdate() {
    if (Input::getKeyDown(KeyCode::Escape))
        leave();
}

// Once: a back press in the frame the wait ends must not ask for the menu twice.
void IntroVideo::leave() {
    if (leaving_)
        return;
    leaving_ = true;
    SceneManager::loadScene(Util::menuScene);
}

Routine IntroVideo::run() {
    // A failed clip counts as ready: the player has logged why, and the wait below still runs.
    while (introVideo && !introVideo->isPrepared() && !introVideo->isFinished())
        co_await NextFrame{};
    if (introVideo && introVideo->isPrepared()) {
        if (rawImage) {
            rawImage->texture = introVideo->textureData();
            rawImage->object().setActive(true);
        }
        introVideo->play();
    }
    co_await WaitForSeconds{kWait};
    leave();
}

} // namespace games::maze
