/*
 * Plays the splash through SI's WaterSound, staying silent when SI or the sound is unset.
 */
#include "toys/desk/StoneSoundHandler.h"

#include "engine/core/SceneObject.h"

namespace toys::desk {

using namespace zen;

void StoneSoundHandler::onTriggerEnter(const Trigger& trigger) {
    if (trigger.object && trigger.object->tag() == "NoSound" && SI && SI->WaterSound)
        SI->WaterSound->play();
}

} // namespace toys::desk
