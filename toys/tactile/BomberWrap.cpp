#include "toys/tactile/BomberWrap.h"

#include "engine/physics/Collider.h"
#include "shell/CameraEffects.h"
#include "shell/PointerPick.h"
#include "toys/tactile/FidgetWrap.h"

namespace toys::tactile {

using namespace zen;

Routine BomberWrap::BomberTask() {
    co_await WaitForSeconds{kFuseSeconds};
    // Only what this blast presses is counted: a bomb pressed again on a fresh sheet before its
    // first blast went off would otherwise add its earlier total a second time.
    int pressedNow = 0;
    for (const Ref<MeshRenderer>& wrap : Wraps) {
        if (!wrap)
            continue;
        SceneObject& bubble = wrap->object();
        auto* collider = bubble.get<Collider>();
        if (!collider || !collider->enabled())
            continue;
        popWrapBubble(bubble);
        ++Bomber;
        ++pressedNow;
    }
    shell::hapticPop();
    if (FidgetWrap::instance)
        FidgetWrap::instance->countPops(pressedNow);
    if (Bomb)
        Bomb->setEnabled(false);
    shell::CameraEffects::ShakeOnce(0.5f, 0.5f, std::nullopt, nullptr, true, std::nullopt);
    if (BlastSound)
        BlastSound->play();
}

void BomberWrap::inspect(Inspector& out) const {
    out.field("Bomber", Bomber);
}

} // namespace toys::tactile
