/*
 * Plays its effects as soon as it starts, then a routine waits out life and destroys the object.
 */
#include "toys/squishy/PressSquish.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Haptics.h"
#include "shell/UIHandler.h"

namespace toys::squishy {

using namespace zen;

void PressSquish::onStart() {
    if (sound)
        sound->play();
    // The vibration setting gates only the haptic; the sound plays either way.
    if (shell::UIHandler::isOnVibrate)
        Haptics::current().softPop();
    startRoutine(removeLater());
}

Routine PressSquish::removeLater() {
    co_await WaitForSeconds{life};
    object().destroy();
}

} // namespace toys::squishy
