/*
 * Raises a slow body to minSpeed on each physics step while a switch is on. A pit event whose id
 * contains "Slow" turns the switch off, and the next player reset turns it on again.
 */
#include "games/bowling/MinSpeed.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void MinSpeed::onCreate() {
    m_rigidBody = object().get<zen::Rigidbody>();
}

void MinSpeed::onEnable() {
    resetSub_ = BaseGameManager::onResetPlayer.subscribe([this](int) { m_on = true; });
    pitSub_ = BaseGameManager::onBallHitBowlingPit.subscribe([this](const std::string& id) {
        if (id.find("Slow") != std::string::npos)
            m_on = false;
    });
}

void MinSpeed::onDisable() {
    BaseGameManager::onResetPlayer.unsubscribe(resetSub_);
    BaseGameManager::onBallHitBowlingPit.unsubscribe(pitSub_);
}

void MinSpeed::onFixedUpdate() {
    if (!m_on || !m_rigidBody || m_rigidBody->isKinematic())
        return;
    const zen::vec3 v = m_rigidBody->velocity();
    const float speed = glm::length(v);
    if (speed < minSpeed) {
        // A body at rest has no direction to push along, so it gets a zero vector and stays still
        // instead of dividing by zero.
        const zen::vec3 dir = speed > 0.00001f ? v / speed : zen::vec3(0.f);
        m_rigidBody->setVelocity(dir * minSpeed);
    }
}

} // namespace games::bowling
