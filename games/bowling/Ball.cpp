#include "games/bowling/Ball.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/MaxSpeed.h"

#include <algorithm>

namespace games::bowling {

void Ball::onCreate() {
    m_rigidBody = object().get<zen::Rigidbody>();
    m_initalPos = transform().localPosition();
    m_initalRot = transform().localRotation();
}

void Ball::onEnable() {
    pitSub_ = BaseGameManager::onBallHitBowlingPit.subscribe(
        [this](const std::string& id) { onBallHitBowlingPit(id); });
}

void Ball::onDisable() {
    BaseGameManager::onBallHitBowlingPit.unsubscribe(pitSub_);
    m_mouseDown = false;
}

void Ball::onUpdate() {
    // The primary pointer anywhere on the screen places the ball (touch 0 and the mouse alike).
    if (zen::Input::getMouseButtonDown(0))
        press(zen::Input::mousePosition());
    else if (zen::Input::getMouseButton(0))
        drag(zen::Input::mousePosition());
    if (zen::Input::getMouseButtonUp(0))
        release();
}

void Ball::press(zen::vec2 pointer) {
    zen::Camera* cam = zen::Camera::main();
    if (m_fired || !cam)
        return;
    m_mouseDown = true;
    m_prevLoc = pointer;
    screenPoint = cam->worldToScreenPoint(transform().position());
    offset = transform().position() - cam->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void Ball::drag(zen::vec2 pointer) {
    zen::Camera* cam = zen::Camera::main();
    if (m_fired || !m_mouseDown || !cam)
        return;
    if (std::abs(pointer.y - m_prevLoc.y) >= dragThreshold)
        return;
    const zen::vec3 under = cam->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
    zen::vec3 p = transform().position();
    // Kept between the gutters: a ball placed off the lane would never reach the pit.
    p.x = std::clamp(under.x + offset.x, gutterPositions.x, gutterPositions.y);
    transform().setPosition(p);
}

void Ball::fireBall(zen::vec3 vec) {
    if (!m_rigidBody || zen::Time::timeScale() == 0.f)
        return;
    if (rollSound)
        rollSound->play();
    BaseGameManager::fireBall();
    if (pointerGO)
        pointerGO->setActive(false);
    m_fired = true;
    m_mouseDown = false;
    m_rigidBody->setIsKinematic(false);
    m_rigidBody->setVelocity(launchVelocity(transform().rotation() * vec));
    m_rigidBody->addTorque(angVel);
}

zen::vec3 Ball::launchVelocity(zen::vec3 force) const {
    // The push as the speed it gives in one step, capped at the ball's top speed: applied as a
    // force, a strong swipe would carry the ball metres in that step, straight through the pins.
    const float mass = std::max(m_rigidBody->mass(), 1e-3f);
    const float dt = zen::Time::fixedDeltaTime();
    zen::vec3 dv = force;
    switch (forceMode) {
    case zen::ForceMode::Force:
        dv = force * dt / mass;
        break;
    case zen::ForceMode::Acceleration:
        dv = force * dt;
        break;
    case zen::ForceMode::Impulse:
        dv = force / mass;
        break;
    case zen::ForceMode::VelocityChange:
        break;
    }
    if (const auto* limit = object().get<MaxSpeed>()) {
        const float speed = glm::length(dv);
        if (speed > limit->maxSpeed)
            dv *= limit->maxSpeed / speed;
    }
    return dv;
}

void Ball::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") != std::string::npos && rollSound)
        rollSound->stop();
}

void Ball::onCollisionEnter(const zen::Collision& collision) {
    if (collision.object && collision.object->compareTag("Gutter")) {
        BaseGameManager::gutterBall();
        intoGutter(true);
    }
}

void Ball::onCollisionStay(const zen::Collision& collision) {
    if (collision.object && collision.object->compareTag("Gutter"))
        intoGutter(false);
}

void Ball::intoGutter(bool first) {
    if (!m_rigidBody)
        return;
    m_rigidBody->setAngularVelocity(zen::vec3(0.f));
    const zen::vec3 v = m_rigidBody->velocity();
    m_rigidBody->setVelocity({0.f, 0.f, v.z});
    if (!first)
        return;
    // The simulated pose, not the drawn one: a drawn pose between steps put back each time the
    // contact flickers would hold the ball in place.
    zen::vec3 p = m_rigidBody->position();
    m_startGutterXPos = p.x;
    m_gutterPos = p.x > 0.f ? gutterPositions.y : (p.x < 0.f ? gutterPositions.x : 0.f);
    if (std::abs(p.x - m_gutterPos) < 1e-3f)
        return; // already running in the channel
    p.x = m_gutterPos;
    transform().setPosition(p);
}

void Ball::reset() {
    if (!m_fired)
        return;
    m_fired = false;
    if (pointerGO)
        zen::Time::setTimeScale(1.f);
    transform().setLocalRotation(m_initalRot);
    if (m_rigidBody) {
        m_rigidBody->setIsKinematic(false);
        m_rigidBody->setAngularVelocity(zen::vec3(0.f));
        m_rigidBody->setVelocity(zen::vec3(0.f));
        m_rigidBody->setIsKinematic(true);
    }
    transform().setLocalPosition(m_initalPos);
}

void Ball::inspect(zen::Inspector& out) const {
    out.field("fired", m_fired);
    if (m_rigidBody)
        out.field("speed", glm::length(m_rigidBody->velocity()));
}

} // namespace games::bowling
