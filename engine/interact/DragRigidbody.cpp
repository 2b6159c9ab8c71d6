#include "engine/interact/DragRigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace zen {

vec3 DragRigidbody::springVelocity(vec3 position, vec3 velocity, vec3 target, float rate, float dt) {
    // The exact critically damped motion over the step, e(t) = (e0 + c t) exp(-w t), read as the
    // velocity at its end: the body's own integration then never overshoots.
    const vec3 e0 = position - target;
    const vec3 c = velocity + rate * e0;
    return (c - rate * (e0 + c * dt)) * std::exp(-rate * dt);
}

void DragRigidbody::onFixedUpdate() {
    if (!finger().held())
        return;
    Rigidbody* body = object().get<Rigidbody>();
    if (!body || body->isKinematic() || !body->isActiveAndEnabled() || !(damping > 0.f))
        return;
    const float dt = Time::fixedDeltaTime();
    vec3 v = springVelocity(body->position(), body->velocity(), target(), damping, dt);
    if (maxSpeed > 0.f && glm::length(v) > maxSpeed)
        v = glm::normalize(v) * maxSpeed;
    // The step then adds gravity and takes drag off; set what leaves the spring's velocity after both.
    const float keep = 1.f - body->drag() * dt;
    if (keep > 0.05f)
        v /= keep;
    if (body->useGravity())
        if (PhysicsWorld* world = PhysicsWorld::find())
            v -= world->gravity() * dt;
    body->wakeUp();
    body->setVelocity(v);
}

void DragRigidbody::inspect(Inspector& out) const {
    DragTransform::inspect(out);
    out.field("damping", damping);
}

} // namespace zen
