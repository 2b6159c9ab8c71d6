/*
 * Reacts once to an object with a Control touching this one, by trigger or by solid contact, then
 * runs a timed routine that ends in a scene reload.
 */
#include "games/maze/UnderGameOver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "games/maze/Control.h"

namespace games::maze {

using namespace zen;

void UnderGameOver::onTriggerEnter(const Trigger& t) {
    if (t.object && t.object->get<Control>())
        fallen();
}

void UnderGameOver::onCollisionEnter(const Collision& c) {
    if (c.object && c.object->get<Control>())
        fallen();
}

void UnderGameOver::fallen() {
    if (!firstCollision)
        return;
    // Cleared before the routine starts: the ball can touch again during the waits, and a second
    // routine would advance the board twice.
    firstCollision = false;
    startRoutine(advance());
}

Routine UnderGameOver::advance() {
    co_await WaitForSeconds{0.5};
    if (object().scene().buildIndex() == Control::kBoardsScene) {
        if (!lowEndDevice && PArticles)
            PArticles->setActive(true);
        if (auto* sound = object().get<AudioSource>())
            sound->playOneShot("applause");
        co_await WaitForSeconds{0.5};
        if (CompleteShatter)
            CompleteShatter->setActive(true);
        co_await WaitForSeconds{1.0};
        // Set before the reload; board 2 wraps to 0.
        Control::MazeBallNo = (Control::MazeBallNo + 1) % kBoardCount;
    }
    SceneManager::reloadScene();
}

} // namespace games::maze
