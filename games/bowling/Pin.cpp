#include "games/bowling/Pin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/Scoreboard.h"

#include <cmath>

namespace games::bowling {

namespace {
constexpr float kRemovedZ = 5000.f; // where a fallen pin waits, far behind the deck
}

void Pin::onCreate() {
    m_initalPos = transform().position();
    m_initalRot = transform().rotation();
    m_rigidBody = object().get<zen::Rigidbody>();
}

void Pin::onEnable() {
    setSub_ = BaseGameManager::onSetPins.subscribe([this](bool up) { onSetPins(up); });
    removeSub_ = BaseGameManager::onRemovePin.subscribe([this] { onRemovePins(); });
    resetSub_ = BaseGameManager::onResetPin.subscribe([this] { onResetPins(); });
}

void Pin::onDisable() {
    BaseGameManager::onSetPins.unsubscribe(setSub_);
    BaseGameManager::onRemovePin.unsubscribe(removeSub_);
    BaseGameManager::onResetPin.unsubscribe(resetSub_);
}

float Pin::lean() const {
    // A pin tips over whichever way it is hit; the lean is measured from upright in any direction,
    // as the sine of half the angle, so the threshold reads as it does for a sideways fall.
    const zen::vec3 up = transform().up();
    const float angle = std::acos(std::clamp(up.y, -1.f, 1.f));
    return std::sin(angle * 0.5f);
}

void Pin::onUpdate() {
    if (!m_rigidBody || m_rigidBody->isKinematic())
        return;
    if (lean() > pinWobbleRotZ && !m_isDown) {
        if (m_pinWobbleCounter > pinWobbleFrames)
            countDown();
        ++m_pinWobbleCounter;
    }
    if (!m_isDown && glm::length(transform().position() - m_initalPos) > deltaChange)
        countDown();
}

void Pin::countDown() {
    m_isDown = true;
    BaseGameManager::pinDown();
}

void Pin::onCollisionEnter(const zen::Collision& collision) {
    if (collision.object && collision.object->compareTag("toy") && BallHitSound)
        BallHitSound->play();
}

void Pin::onSetPins(bool pinsUp) {
    if (!pinsUp || m_isDown)
        return;
    ZEN_LOG_INFO("bowling", "Pins Reset");
    if (m_rigidBody)
        m_rigidBody->setIsKinematic(true);
    zen::Tween::moveY(object(), m_initalPos.y + 1.f, 2.f).delay(2.f * delayTime);
}

void Pin::onRemovePins() {
    if (m_isDown) {
        zen::Tween::kill(object());
        const zen::vec3 p = transform().position();
        transform().setPosition({p.x, p.y, kRemovedZ});
        if (m_rigidBody) {
            m_rigidBody->setVelocity(zen::vec3(0.f));
            m_rigidBody->setAngularVelocity(zen::vec3(0.f));
            m_rigidBody->setIsKinematic(true); // parked: nothing to simulate out there
        }
        m_pinWobbleCounter = 0;
        return;
    }
    standUp();
}

void Pin::onResetPins() {
    standUp();
    m_isDown = false;
    if (GameScript::ins) {
        GameScript::ins->setRemainingThrow("2");
        zen::Ref<GameScript> game = GameScript::ins;
        zen::Tween::delayedCall(0.001f, [game] {
            if (game)
                game->setRemainingThrow("2");
        }).target(*this);
    }
}

void Pin::standUp() {
    // A lift still pending from the setter must not carry a pin that has been put back.
    zen::Tween::kill(object());
    transform().setPositionAndRotation(m_initalPos, m_initalRot);
    m_pinWobbleCounter = 0;
    if (m_rigidBody) {
        m_rigidBody->setIsKinematic(false);
        m_rigidBody->setVelocity(zen::vec3(0.f));
        m_rigidBody->setAngularVelocity(zen::vec3(0.f));
    }
}

void Pin::inspect(zen::Inspector& out) const {
    out.field("down", m_isDown);
    out.field("lean", lean());
}

} // namespace games::bowling
