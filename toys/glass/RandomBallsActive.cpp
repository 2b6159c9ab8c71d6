/*
 * Drives the glass game as a loop of throws and change-overs. onUpdate turns a tap into a throw,
 * and balls that break panes report back through instance to paneBroken. Enough broken panes or
 * the last ball both lead to BallsCounterNull, which blocks throwing and starts clearAndRespawn.
 * That routine clears sets, shards and balls, refills the count and spawns the set picked earlier.
 * Stop gates the player's taps, while changing_ keeps two change-overs from overlapping.
 */
#include "toys/glass/RandomBallsActive.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "toys/glass/GlassScenes.h"
#include "toys/glass/NoOfGlasses.h"

#include <string>

namespace toys::glass {

using namespace zen;

void RandomBallsActive::onStart() {
    instance = Ref<RandomBallsActive>(*this);
    // The layer matrix is a process setting: the engine puts it back when the scene unloads.
    if (PhysicsWorld* world = PhysicsWorld::find())
        world->ignoreLayerCollision(kParticleLayer, kParticleLayer);
    startRoutine(firstSet());
    showBalls();
}

void RandomBallsActive::onDestroy() {
    if (instance.get() == this)
        instance = {};
}

int RandomBallsActive::pick() {
    // The -1 for an empty list is passed on to spawnSet, which then spawns nothing.
    return GlassTypes.empty() ? -1 : Random::range(0, static_cast<int>(GlassTypes.size()));
}

void RandomBallsActive::spawnSet(int r) {
    if (r < 0)
        return;
    SceneObject& set = GlassTypes[static_cast<size_t>(r)](object().scene());
    // Only the rotation is reset; the position stays as the template set it.
    set.transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
    Glass = Ref<SceneObject>(set);
    Glasses.push_back(Glass);
}

void RandomBallsActive::showBalls() {
    if (BallsText)
        BallsText->text = std::to_string(NoofBalls);
}

Routine RandomBallsActive::firstSet() {
    Counter = 0;
    const int r = pick();
    Stop = true;
    spawnSet(r);
    Stop = false;
    co_await WaitForSecondsRealtime{1.f};
    if (Shater)
        Shater->setActive(false);
}

void RandomBallsActive::onUpdate() {
    Camera* cam = Camera::main();
    if (!cam)
        return;
    const vec2 p = Input::mousePosition();
    spawnPosition = cam->screenToWorldPoint({p.x, p.y, kThrowDepth});
    if (spawnPosition.y < Area && Input::getMouseButtonDown(0) && !Stop && NoofBalls > 0) {
        Throw();
        // Throw may refuse a tap without using a ball, so this holds only after the last one has
        // left.
        if (NoofBalls == 0)
            BallsCounterNull();
    }
}

// Uses the camera unchecked, because onUpdate, its only caller, has just made sure there is one.
void RandomBallsActive::Throw() {
    Camera* cam = Camera::main();
    const vec2 p = Input::mousePosition();
    const vec3 at = cam->screenToWorldPoint({p.x, p.y, kThrowDepth});
    if (at.y >= kHighestThrow || !ball)
        return;
    --NoofBalls;
    showBalls();
    SceneObject& b = ball(object().scene());
    b.transform().setPosition(at);
    b.transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
    balls.emplace_back(b);
    if (AS)
        AS->play();
    if (Rigidbody* body = b.get<Rigidbody>())
        body->addForce(cam->transform().forward() * forceAmount, ForceMode::Impulse);
}

void RandomBallsActive::paneBroken() {
    ++Counter;
    const NoOfGlasses* set = Glass ? Glass->get<NoOfGlasses>() : nullptr;
    // For the grid, which needs 3, the third break starts the change-over with one pane still
    // standing.
    if (set && Counter >= set->NoOfGlass)
        BallsCounterNull();
}

void RandomBallsActive::BallsCounterNull() {
    // A pane breaking during a change-over would start a second one over the same old set.
    if (changing_)
        return;
    changing_ = true;
    Counter = 0;
    const int r = pick();
    if (Shater) {
        // Switching it off first restarts confetti that is still showing from an earlier
        // change-over.
        Shater->setActive(false);
        Shater->setActive(true);
        if (ParticleSystem* fx = Shater->get<ParticleSystem>())
            fx->play();
    }
    Stop = true;
    startRoutine(clearAndRespawn(r));
}

Routine RandomBallsActive::clearAndRespawn(int r) {
    // The last ball gets this second to land. A pane it breaks now still raises Counter, which is
    // why Counter is zeroed again after the new set is up.
    co_await WaitForSeconds{1.f};
    NoofBalls = kBallsPerSet;
    showBalls();
    for (Ref<SceneObject>& set : Glasses) {
        if (!set)
            continue;
        // Shards live in the debris field, not under the pane, and only the pane lists them, so
        // they go before the set does.
        if (NoOfGlasses* g = set->get<NoOfGlasses>())
            for (Ref<TriangleExplosion>& pane : g->TriangleExplosions)
                if (pane)
                    pane->DesTroyParticles();
        set->destroy();
    }
    for (Ref<SceneObject>& b : balls)
        if (b)
            b->destroy();
    Glasses.clear();
    balls.clear();
    Glass = {};
    spawnSet(r);
    Stop = false;
    Counter = 0;
    changing_ = false;
    co_await WaitForSeconds{1.f};
    if (Shater)
        Shater->setActive(false);
    Stop = false;
}

void RandomBallsActive::inspect(Inspector& out) const {
    out.field("Counter", Counter);
    out.field("NoofBalls", NoofBalls);
    out.field("Stop", Stop);
    out.field("balls", static_cast<int>(balls.size()));
}

} // namespace toys::glass
