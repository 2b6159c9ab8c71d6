#include "toys/music/Piano.h"

#include "engine/core/Log.h"
#include "shell/PrefKeys.h"
#include "toys/music/ItemButtons.h"
#include "toys/music/PlayPianoBarSound.h"
#include "toys/music/StopPionoSound.h"

namespace toys::music {

using namespace zen;

void Piano::onStart() {
    // Several fingers play a chord; the mouse is touch 0, so it plays one key.
    feedback_ = {.camera = cam, .mask = mask, .multiTouch = true};
    // The lock itself opens through the item chooser; this only notes it.
    if (shell::isUnlocked("piano1unlock"))
        ZEN_LOG_INFO("piano", "Opennnnnn");
}

void Piano::GunNoFunction(int gunno) {
    piono = gunno;
    pressOnlyOthers(Btns, gunno);
    // A button still under its ad cover stays shut until the cover lifts.
    if (AdsBtn1 && AdsBtn1->activeInHierarchy() && gun2)
        gun2->interactable = false;
}

void Piano::ShowPiano(int gunno) {
    if (Piono1)
        Piono1->setActive(gunno == 0);
    if (Piono2)
        Piono2->setActive(gunno == 1);
    GunNoFunction(gunno);
}

void Piano::onUpdate() {
    feedback_.poll(true, [&](const RaycastHit& hit) {
        PlayPianoBarSound* key = hit.object ? hit.object->get<PlayPianoBarSound>() : nullptr;
        if (!key || !key->strikeAt(hit.point))
            return false;
        burstAt(Particles.c_str(), hit.point);
        ++strikes_;
        if (Piono2 && Piono2->activeInHierarchy() && hit.object->name() == "upper")
            if (StopPionoSound* damper = hit.object->get<StopPionoSound>())
                damper->stopAll();
        return true;
    });
}

void Piano::inspect(Inspector& out) const {
    out.field("strikes", strikes_);
    out.field("piono", piono);
}

} // namespace toys::music
