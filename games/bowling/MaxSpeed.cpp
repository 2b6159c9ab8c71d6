/*
 * Caps the body's speed on each physics step while keeping its direction; kinematic bodies are
 * skipped.
 */
#include "games/bowling/MaxSpeed.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace games::bowling {

void MaxSpeed::onCreate() {
    m_rigidBody = object().get<zen::Rigidbody>();
}

void MaxSpeed::onFixedUpdate() {
    if (!m_rigidBody || m_rigidBody->isKinematic())
        return;
    const zen::vec3 v = m_rigidBody->velocity();
    const float speed = glm::length(v);
    // With a non-negative limit the division never sees zero speed; at 22 against a limit of 11
    // the velocity is halved.
    if (speed > maxSpeed)
        m_rigidBody->setVelocity(v / speed * maxSpeed);
}

} // namespace games::bowling
