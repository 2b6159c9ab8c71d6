#include "toys/music/Piano.h"

#include "toys/music/PlayPianoBarSound.h"

namespace toys::music {

using namespace zen;

void Piano::onStart() {
    // Several fingers play a chord; the mouse is touch 0, so it plays one key.
    feedback_ = {.camera = cam, .mask = mask, .multiTouch = true};
}

void Piano::onUpdate() {
    feedback_.poll(true, [&](const RaycastHit& hit) {
        PlayPianoBarSound* key = hit.object ? hit.object->get<PlayPianoBarSound>() : nullptr;
        if (!key || !key->strikeAt(hit.point))
            return false;
        burstAt(Particles.c_str(), hit.point);
        ++strikes_;
        return true;
    });
}

void Piano::inspect(Inspector& out) const {
    out.field("strikes", strikes_);
}

} // namespace toys::music
