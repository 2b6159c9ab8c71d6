/*
 * Filters contacts by whether the other object carries StoneSounds too, so walls and sand neither
 * clack nor use up the one sound.
 */
#include "toys/desk/StoneSounds.h"

#include "engine/core/SceneObject.h"

namespace toys::desk {

using namespace zen;

void StoneSounds::onCollisionEnter(const Collision& collision) {
    if (played || !collision.object || !collision.object->get<StoneSounds>())
        return;
    if (PlayAudio)
        PlayAudio->play();
    played = true;
}

void StoneSounds::inspect(Inspector& out) const {
    out.field("played", played);
}

} // namespace toys::desk
