/*
 * Turns touches into strikes and swaps the looks of the models. Each frame the press feedback set
 * up in onStart polls the fingers and hands a hit to the callback, which returns true when a bar
 * was struck.
 */
#include "toys/music/xylophone.h"

#include "engine/render/MeshRenderer.h"
#include "toys/music/PlayXylophoneMusic.h"

namespace toys::music {

using namespace zen;

void xylophone::onStart() {
    feedback_ = {.camera = cam, .mask = mask, .multiTouch = true};
}

void xylophone::onUpdate() {
    feedback_.poll(true, [&](const RaycastHit& hit) {
        PlayXylophoneMusic* bar = hit.object ? hit.object->get<PlayXylophoneMusic>() : nullptr;
        // A hit beside the bars, or a bar whose strike returns false, is neither counted nor given
        // a burst.
        if (!bar || !bar->strike(0.85f))
            return false;
        burstAt(Particles.c_str(), hit.point);
        ++strikes_;
        return true;
    });
}

void xylophone::apply(int slot, std::shared_ptr<Material> mat) {
    if (!mat || slot < 0 || slot > 2)
        return;
    for (const Ref<MeshRenderer>& r : BigXylophone[static_cast<size_t>(slot)])
        if (r)
            r->material = mat;
}

void xylophone::TrueTargets(Ref<SceneObject> target) {
    // Hiding comes first because the target may itself be in the list; a null target leaves every
    // listed model hidden.
    for (const Ref<SceneObject>& x : Xylophones)
        if (x)
            x->setActive(false);
    if (target)
        target->setActive(true);
}

void xylophone::inspect(Inspector& out) const {
    out.field("strikes", strikes_);
}

} // namespace toys::music
