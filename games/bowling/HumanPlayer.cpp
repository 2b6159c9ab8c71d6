/*
 * Lets the pointer aim and throw the ball during this bowler's turn. onUpdate turns a held drag
 * into a rotation of the ball, while onFlick, called through the event hub, checks a swipe's time,
 * direction and angle before firing. A throw sets m_fired, which then blocks both.
 */
#include "games/bowling/HumanPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "games/bowling/Ball.h"
#include "games/bowling/BaseGameManager.h"

#include <cmath>

namespace games::bowling {

namespace {
constexpr float kMaxSwipeSeconds = 0.5f;
constexpr float kPointerAxisPerPixel = 0.1f; // the horizontal pointer axis, per pixel moved
} // namespace

void HumanPlayer::onStart() {
    BasePlayer::onStart();
    transform().setPosition({0.f, 0.09684576f, 15.5f});
    const int rank = zen::Prefs::current().getInt("Rank", 0);
    // A higher rank lowers the power and strengthens a swipe's sideways part. At rank 0 m_xScalar
    // is 0, so an accepted swipe goes straight.
    m_power = power - powerScalarPerLevel * static_cast<float>(rank);
    m_xScalar = xScalar * static_cast<float>(rank);
}

void HumanPlayer::onEnable() {
    BasePlayer::onEnable();
    flickSub_ = BaseGameManager::onFlick.subscribe(
        [this](zen::vec3 start, zen::vec3 end, float pow) { onFlick(start, end, pow); });
}

void HumanPlayer::onDisable() {
    BasePlayer::onDisable();
    BaseGameManager::onFlick.unsubscribe(flickSub_);
}

void HumanPlayer::onUpdate() {
    // The pointer's jump to where a press lands is not a drag.
    if (!m_myTurn || !m_ball || m_fired || !zen::Input::getMouseButton(0) ||
        zen::Input::getMouseButtonDown(0))
        return;
    zen::Camera* cam = zen::Camera::main();
    zen::PhysicsWorld* world = zen::PhysicsWorld::find();
    if (!cam || !world)
        return;
    const zen::Ray ray = cam->screenPointToRay(zen::Input::mousePosition());
    zen::RaycastHit hit;
    if (!world->raycast(ray.origin, ray.direction, hit, 1000.f) || !hit.object ||
        hit.object->name().find("Ball") != std::string::npos)
        return;
    const float axis = zen::Input::mouseDelta().x * kPointerAxisPerPixel;
    m_ball->transform().rotate(zen::vec3(0.f, 1.f, 0.f), axis * rotationSpeed * zen::Time::deltaTime(),
                               zen::Space::World);
}

void HumanPlayer::onFlick(zen::vec3 start, zen::vec3 end, float pow) {
    if (m_gameOver || !m_myTurn || !m_ball)
        return;
    const zen::vec3 d = end - start;
    // pow is the swipe's duration in seconds, not its strength. The negated test also turns away a
    // NaN duration.
    if (!(pow < kMaxSwipeSeconds && std::abs(d.y) > std::abs(d.x)))
        return;
    // A swipe of no duration has no speed (a paused clock or two events in one frame).
    if (zen::Time::timeScale() == 0.f || !(pow > 0.f))
        return;
    const float speed = glm::length(d) / pow;
    const zen::vec3 aim(d.x * m_xScalar, 0.f, d.y);
    // Straight down the lane is 90 degrees. With the default limits, a scaled aim of x 10, z 100
    // gives about 84 and is thrown; x 20 gives about 79 and is ignored, as is a downward swipe,
    // whose angle is negative.
    const float angle = std::atan2(aim.z, aim.x) * zen::kRad2Deg;
    if (angle > minAngle && angle < maxAngle && !m_fired) {
        m_ball->fireBall(glm::normalize(aim) * speed * m_power);
        m_fired = true;
    }
}

} // namespace games::bowling
