/*
 * Creates and destroys heaps of balls, kept in one list per colour. onStart drops a heap for each
 * colour flag that is set; later CollectItems reads the list through balls, then calls removeHeap
 * and spawnHeap to replace it. Ball and the flags must be set before onStart, and instance points
 * at the spawner created last.
 */
#include "toys/breakables/InstantiateBalls.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace toys::breakables {

using namespace zen;

void InstantiateBalls::onCreate() {
    instance = this;
}

void InstantiateBalls::onStart() {
    if (Yellow)
        BallsInstantiate();
    if (Green)
        BallsInstantiateGreen();
    if (Blue)
        BallsInstantiateBlue();
    if (Red)
        BallsInstantiateRed();
}

void InstantiateBalls::onDestroy() {
    if (instance == this)
        instance = nullptr; // a reloaded scene must not reach the old spawner
}

std::vector<Ref<SceneObject>>& InstantiateBalls::balls(BallColour colour) {
    switch (colour) {
    case BallColour::Yellow:
        return ballsYellow;
    case BallColour::Green:
        return ballsGreen;
    case BallColour::Blue:
        return ballsBlue;
    case BallColour::Red:
        // Red leaves the switch and shares the final return, so the function returns a list on
        // every path.
        break;
    }
    return ballsRed;
}

void InstantiateBalls::spawnHeap(BallColour colour) {
    if (!Ball)
        return;
    std::vector<Ref<SceneObject>>& list = balls(colour);
    const vec3 at = transform().position();
    for (int i = 0; i < noofballs; ++i) {
        SceneObject& ball = Ball(object().scene());
        ball.transform().setPosition(at);
        ball.transform().setRotation(quat(1, 0, 0, 0));
        list.emplace_back(ball);
    }
    // One strength is drawn for the whole heap: at 25 and a step of 0.02 s, each ball gains 0.5
    // along x and y. The loop covers the whole list, so balls left from an earlier heap would be
    // pushed again.
    angle = Random::range(20, 30);
    const float a = static_cast<float>(angle);
    // Acceleration over one physics step is a velocity change of a * dt.
    for (const Ref<SceneObject>& ball : list)
        if (ball)
            if (Rigidbody* body = ball->get<Rigidbody>())
                body->addForce(vec3(a, a, 0.f) * Time::fixedDeltaTime(), ForceMode::VelocityChange);
}

void InstantiateBalls::removeHeap(BallColour colour) {
    std::vector<Ref<SceneObject>>& list = balls(colour);
    for (const Ref<SceneObject>& ball : list)
        if (ball)
            ball->destroy();
    list.clear();
}

void InstantiateBalls::inspect(Inspector& out) const {
    out.field("noofballs", noofballs);
    out.field("angle", angle);
    out.field("ballsYellow", static_cast<int>(ballsYellow.size()));
    out.field("ballsGreen", static_cast<int>(ballsGreen.size()));
    out.field("ballsBlue", static_cast<int>(ballsBlue.size()));
    out.field("ballsRed", static_cast<int>(ballsRed.size()));
}

} // namespace toys::breakables
