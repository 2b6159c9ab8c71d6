#include "toys/breakables/WallToBreak.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

#include <algorithm>

namespace toys::breakables {

using namespace zen;

void WallToBreak::onStart() {
    cam = Camera::main();
    effects_.setCap(static_cast<size_t>(std::max(effectCap, 1)));
}

void WallToBreak::onUpdate() {
    if (!newitem) {
        pauseLeft_ -= Time::deltaTime();
        // Rounded to the nearest frame: a pause of six frames must not slip to seven on float dust.
        if (pauseLeft_ <= 0.5f * Time::deltaTime())
            newitem = true;
    }
    if (!Input::getMouseButton(0) || !cam || !newitem || Destroy_Particle.empty())
        return;
    const std::optional<RaycastHit> hit = shell::pick(*cam, Input::mousePosition(), 300.f, mask);
    if (!hit)
        return;
    const size_t which = static_cast<size_t>(rng_.range(0, static_cast<int>(Destroy_Particle.size())));
    const WallEffect& make = Destroy_Particle[std::min(which, Destroy_Particle.size() - 1)];
    if (!make)
        return;
    // At the point touched rather than the wall's middle, so the effect shows under the finger.
    Ref<SceneObject> effect = make(object().scene(), hit->point, hit->normal);
    if (effect)
        effects_.add(effect);
    ++spawned_;
    if (HitSound && shell::UIHandler::isOnSound)
        HitSound->play();
    newitem = false;
    pauseLeft_ = kPause;
}

void WallToBreak::inspect(Inspector& out) const {
    out.field("spawned", spawned_);
    out.field("live", static_cast<int>(effects_.live()));
    out.field("newitem", newitem);
}

} // namespace toys::breakables
