/*
 * Runs a throwing toy through two routines, each guarded by a flag: stop is held through a throw
 * and its cooldown, rebuilding_ from the reset until the new stack has had a second to stand. The
 * first stack goes up in onStart, and onUpdate starts throws and drops fallen balls. Balls is
 * shared by all of this and stays in throw order, oldest in front. A second small behaviour shows
 * one object of a list.
 */
#include "toys/glass/BallThrow.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace toys::glass {

using namespace zen;

void BallThrow::onStart() {
    instance = Ref<BallThrow>(*this);
    spawnStack();
}

void BallThrow::onDestroy() {
    // Another instance may have taken the slot since, so it is emptied only while it still points
    // here.
    if (instance.get() == this)
        instance = {};
}

// Overwrites the handle without destroying what it held, so rebuild must remove the old stack
// before calling this.
void BallThrow::spawnStack() {
    if (!Container)
        return;
    SceneObject& stack = Container(object().scene());
    if (ContainerInstantiate)
        stack.transform().setPosition(ContainerInstantiate->transform().position());
    stack.transform().setEulerAngles({0.f, 180.f, 0.f});
    InstantiateContainer = Ref<SceneObject>(stack);
}

void BallThrow::onUpdate() {
    // No throws while the stack is rebuilt: a ball would land in the old one's place.
    if (Input::getMouseButtonDown(0) && !stop && !rebuilding_)
        startRoutine(Throw());
    // Balls that rolled off the floor are gone for good.
    std::erase_if(Balls, [](const Ref<SceneObject>& b) {
        // An empty reference is a ball already destroyed elsewhere; only its entry has to go.
        if (!b)
            return true;
        if (b->transform().position().y > -10.f)
            return false;
        b->destroy();
        return true;
    });
}

Routine BallThrow::Throw() {
    stop = true;
    Camera* cam = Camera::main();
    if (cam && ball) {
        const vec2 p = Input::mousePosition();
        const vec3 at = cam->screenToWorldPoint({p.x, p.y, kThrowDepth});
        spawnPosition = at;
        // ZPosition is the lower limit on height here: at 0.4, a tap at y 0.3 throws nothing but
        // still costs the cooldown.
        if (at.y < kHighestThrow && at.y > ZPosition) {
            if (As)
                As->play();
            // With 12 balls out, the front one goes first, so the list is back at 12 after the new
            // one joins.
            if (Balls.size() >= kMostBalls) {
                if (Balls.front())
                    Balls.front()->destroy();
                Balls.erase(Balls.begin());
            }
            SceneObject& b = ball(object().scene());
            b.transform().setPosition(at);
            b.transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
            Balls.emplace_back(b);
            if (Rigidbody* body = b.get<Rigidbody>())
                body->addForce(cam->transform().forward() * forceAmount, ForceMode::Impulse);
        }
    }
    co_await WaitForSeconds{kCooldown};
    stop = false;
}

void BallThrow::RestartButton() {
    if (rebuilding_)
        return;
    startRoutine(rebuild());
}

Routine BallThrow::rebuild() {
    rebuilding_ = true;
    if (ResetBtn)
        ResetBtn->interactable = false;
    if (Shater)
        Shater->setActive(true);
    co_await WaitForSeconds{1.f};
    if (InstantiateContainer)
        InstantiateContainer->destroy();
    InstantiateContainer = {};
    // No wait sits inside this loop, so onUpdate cannot change Balls halfway through it.
    for (Ref<SceneObject>& b : Balls)
        if (b)
            b->destroy();
    Balls.clear();
    co_await WaitForSeconds{0.2f};
    spawnStack();
    for (Ref<SceneObject>& e : extras)
        if (e)
            e->destroy();
    extras.clear();
    co_await WaitForSeconds{1.f};
    if (Shater)
        Shater->setActive(false);
    if (ResetBtn)
        ResetBtn->interactable = true;
    rebuilding_ = false;
}

void BallThrow::inspect(Inspector& out) const {
    out.field("balls", static_cast<int>(Balls.size()));
    out.field("stop", stop);
    out.field("rebuilding", rebuilding_);
}

void ActiveRandomBalls::onStart() {
    if (balls.empty())
        return;
    for (Ref<SceneObject>& b : balls)
        if (b)
            b->setActive(false);
    // The index relies on the integer range leaving out its upper end: four objects give 0 to 3.
    const Ref<SceneObject>& shown =
        balls[static_cast<size_t>(Random::range(0, static_cast<int>(balls.size())))];
    if (shown)
        shown->setActive(true);
}

} // namespace toys::glass
