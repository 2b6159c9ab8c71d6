/*
 * Turns a press into a thrown item. onUpdate starts the throwItem routine, which picks a random
 * template, places the new item under the pointer and pushes it along the camera's view. The flag
 * stop, shared by both, blocks further presses until the routine's pause is over.
 */
#include "toys/breakables/BreakItems.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "shell/UIHandler.h"

namespace toys::breakables {

using namespace zen;

void BreakItems::onStart() {
    cam = Camera::main();
    if (PhysicsWorld* world = PhysicsWorld::find())
        world->ignoreLayerCollision(kItemLayer, kItemLayer);
}

void BreakItems::onUpdate() {
    // An empty list is refused here because throwItem indexes items without a check.
    if (Input::getMouseButtonDown(0) && !stop && cam && !items.empty())
        startRoutine(throwItem());
}

Routine BreakItems::throwItem() {
    if (Tutorial)
        Tutorial->setActive(false);
    const int a = Random::range(0, static_cast<int>(items.size()));
    // Set before the height test, so a press too high up costs the pause as well.
    stop = true;
    const vec2 pointer = Input::mousePosition();
    spawnPosition = cam->screenToWorldPoint(vec3(pointer, kDepth));
    if (spawnPosition.y < kCeiling) {
        if (As && shell::UIHandler::isOnSound)
            As->play();
        SceneObject& item = items[static_cast<size_t>(a)](object().scene());
        item.transform().setPosition(spawnPosition);
        item.transform().setRotation(quat(1, 0, 0, 0));
        item.setActive(true);
        // Tied to the order of items: the third template needs this turn, so reordering the list
        // moves it to another item.
        if (a == 2)
            item.transform().setEulerAngles({-90.f, 0.f, 0.f});
        if (Rigidbody* body = item.get<Rigidbody>())
            body->addForce(cam->transform().forward() * forceAmount, ForceMode::Impulse);
        ++thrown_;
    }
    co_await WaitForSeconds{kPause};
    stop = false;
}

void BreakItems::inspect(Inspector& out) const {
    out.field("stop", stop);
    out.field("thrown", thrown_);
}

} // namespace toys::breakables
