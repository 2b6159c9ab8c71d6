/*
 * Turns a press on a collector into the removal and refill of that colour's heap. onUpdate tests
 * the pointer against one mask per colour, sets Lerp on the balls, disables their colliders and
 * starts collect, which waits, removes the heap, waits again and asks the spawner for a new one.
 * The colour's hit flag stays raised all that time, so a finger held down cannot start a second
 * cycle, while the other colours stay free.
 */
#include "toys/breakables/CollectItems.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "shell/PointerPick.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/breakables/LerperPosition.h"

namespace toys::breakables {

using namespace zen;

void CollectItems::onCreate() {
    instance = this;
}

void CollectItems::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void CollectItems::onStart() {
    cam = Camera::main();
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        world->ignoreLayerCollision(0, 6);
        world->ignoreLayerCollision(0, 5);
        for (int layer : kCollectorLayers)
            world->ignoreLayerCollision(0, layer);
    }
}

bool& CollectItems::hit(int type) {
    switch (type) {
    case 0:
        return HitYellow;
    case 1:
        return HitGreen;
    case 2:
        return HitBlue;
    default:
        return HitRed;
    }
}

void CollectItems::onUpdate() {
    if (!Input::getMouseButton(0) || !cam)
        return;
    // The order must match BallColour and IB, since type picks the mask, the flag, the spawner and
    // the colour alike.
    const uint32_t masks[4] = {MaskYellow, MaskGreen, MaskBlue, MaskRed};
    for (int type = 0; type < 4; ++type) {
        if (hit(type) || !shell::pick(*cam, Input::mousePosition(), 100.f, masks[type]))
            continue;
        InstantiateBalls* spawner = IB[static_cast<size_t>(type)].get();
        if (!spawner)
            continue;
        for (const Ref<SceneObject>& ball : spawner->balls(static_cast<BallColour>(type))) {
            if (!ball)
                continue;
            if (LerperPosition* lerp = ball->get<LerperPosition>())
                lerp->Lerp = true;
            if (SphereCollider* c = ball->get<SphereCollider>())
                c->setEnabled(false);
        }
        hit(type) = true;
        startRoutine(collect(type));
    }
}

Routine CollectItems::collect(int type) {
    co_await WaitForSeconds{kSendAway};
    const BallColour colour = static_cast<BallColour>(type);
    // The spawner is looked up afresh after each wait, because it may have been destroyed in the
    // meantime.
    if (InstantiateBalls* spawner = IB[static_cast<size_t>(type)].get())
        spawner->removeHeap(colour);
    co_await WaitForSeconds{kRefill};
    if (InstantiateBalls* spawner = IB[static_cast<size_t>(type)].get())
        spawner->spawnHeap(colour);
    hit(type) = false;
}

void CollectItems::inspect(Inspector& out) const {
    out.field("HitYellow", HitYellow);
    out.field("HitGreen", HitGreen);
    out.field("HitBlue", HitBlue);
    out.field("HitRed", HitRed);
}

} // namespace toys::breakables
