/*
 * Stamps a randomly shaped and turned crack where a press meets the pane, then counts it and gives
 * the sound and haptic feedback. It acts on the press alone, so holding the finger down adds
 * nothing.
 */
#include "toys/breakables/GlassBrake.h"

#include "engine/fracture/DecalMesh.h"
#include "engine/input/Input.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

namespace toys::breakables {

using namespace zen;

void GlassBrake::onStart() {
    cam = Camera::main();
    Haptics::current().initialise();
}

void GlassBrake::onUpdate() {
    if (!Input::getMouseButtonDown(0) || !cam)
        return;
    if (TextHide)
        TextHide->setActive(false);
    const std::optional<RaycastHit> hit = shell::pick(*cam, Input::mousePosition(), 100.f, Brake);
    // The hint is already hidden by now, but a miss or a missing decal layer ends here without
    // count, sound or haptics.
    if (!hit || !GlassBrakeImage)
        return;
    // At the point tapped, not the pane's middle, so every crack shows where it was made.
    GlassBrakeImage->stamp(crackDecalMesh(rng_), hit->point, hit->normal, crackSize, rng_.range(0.f, 360.f));
    ++cracks_;
    if (PlaySwitchButton && shell::UIHandler::isOnSound)
        PlaySwitchButton->play();
    shell::hapticPop();
}

void GlassBrake::inspect(Inspector& out) const {
    out.field("cracks", cracks_);
}

} // namespace toys::breakables
