#include "toys/music/DrumSet.h"

#include "engine/input/Input.h"
#include "shell/PointerPick.h"
#include "toys/music/MusicLook.h"
#include "toys/music/PlayDrumMusic.h"

namespace toys::music {

using namespace zen;

void DrumSet::onUpdate() {
    // Only fingers that came down this frame: each hit needs a new press.
    bool any = false;
    for (const Touch& t : Input::touches())
        if (t.beganThisFrame) {
            hit(t.position);
            any = true;
        }
    if (!any && Input::touches().empty() && Input::getMouseButtonDown(0))
        hit(Input::mousePosition());
}

void DrumSet::hit(vec2 screen) {
    hitOn(screen, mask, m1);
    hitOn(screen, mask2, m2);
}

bool DrumSet::hitOn(vec2 screen, uint32_t layers, const std::string& effect) {
    if (!cam)
        cam = Camera::main();
    if (!cam)
        return false;
    const std::optional<RaycastHit> at = shell::pick(*cam, screen, 100.f, layers);
    PlayDrumMusic* drum = at && at->object ? at->object->get<PlayDrumMusic>() : nullptr;
    if (!drum)
        return false;
    drum->PlayMusic();
    // From where the stick met it, so the burst shows in front of a drum's head, not inside its shell.
    burstAt(effect.c_str(), at->point, kTowardsThePlayer);
    shell::hapticPop();
    ++hits_;
    return true;
}

void DrumSet::inspect(Inspector& out) const {
    out.field("hits", hits_);
}

} // namespace toys::music
