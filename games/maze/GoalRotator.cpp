/*
 * Lifts the touched goal by 1 unit, in ten steps of 0.1 spaced 0.05 seconds apart, then turns it
 * about x without end. The rising_ flag lets only the first touch remove the collider and start
 * the routine.
 */
#include "games/maze/GoalRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace games::maze {

using namespace zen;

void GoalRotator::onCollisionEnter(const Collision&) {
    reach();
}

void GoalRotator::reach() {
    if (rising_)
        return;
    rising_ = true;
    if (auto* collider = object().get<Collider>())
        collider->destroy();
    startRoutine(rise());
}

Routine GoalRotator::rise() {
    for (int i = 0; i < 10; ++i) {
        vec3 p = transform().localPosition();
        p.y += 0.1f;
        transform().setLocalPosition(p);
        co_await WaitForSeconds{0.05};
    }
    for (;;) {
        transform().rotate(vec3(1.f, 0.f, 0.f), 1.f);
        co_await WaitForSeconds{0.01};
    }
}

} // namespace games::maze
