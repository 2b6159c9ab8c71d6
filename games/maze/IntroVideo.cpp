#include "games/maze/IntroVideo.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "games/maze/Util.h"

namespace games::maze {

using namespace zen;

void IntroVideo::onStart() {
    if (introVideo)
        introVideo->prepare();
    startRoutine(run());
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
    SceneManager::loadScene(Util::menuScene);
}

} // namespace games::maze
