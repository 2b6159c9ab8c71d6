/*
 * Bowls without player input: onUpdate starts the throwBall routine while the bowler has the turn
 * and has not fired, and the routine waits, aims and launches the ball. m_fired, shared with
 * BasePlayer, holds it to one throw until reset() clears it. m_frame counts the balls of a turn
 * from 0, so 1 means the second ball.
 */
#include "games/bowling/AIPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "games/bowling/Ball.h"
#include "games/bowling/Pin.h"

namespace games::bowling {

void AIPlayer::onCreate() {
    takePins();
}

void AIPlayer::onStart() {
    // Saved before the base call, since that calls onPlayerTurn, whose override here can move the
    // bowler back to homeX_.
    homeX_ = transform().position().x;
    BasePlayer::onStart();
}

void AIPlayer::takePins() {
    m_pins.clear();
    for (Pin* p : object().scene().findComponents<Pin>())
        m_pins.emplace_back(*p);
}

void AIPlayer::onPlayerTurn(int pi) {
    BasePlayer::onPlayerTurn(pi);
    // Each turn starts from the bowler's own spot, not where the last spare was aimed from.
    if (m_myTurn && started()) {
        zen::Tween::kill(object());
        zen::vec3 p = transform().position();
        transform().setPosition({homeX_, p.y, p.z});
    }
}

void AIPlayer::onUpdate() {
    if (m_myTurn && !m_fired && !m_gameOver)
        startRoutine(throwBall());
}

zen::Routine AIPlayer::throwBall() {
    if (m_fired)
        co_return;
    // Set before the first wait, or onUpdate would start more throws during it.
    m_fired = true;
    co_await zen::WaitForSeconds{aiWaitTime};
    if (m_gameOver || !m_ball)
        co_return;
    const float vel = zen::Random::range(minPower, maxPower);
    if (m_frame == 1) {
        // The rack is spawned after the bowlers, so the pins are looked up when first needed.
        if (m_pins.empty())
            takePins();
        float best = 1000000.f;
        // Refs to pins that are gone are skipped; if none is left, m_targetX keeps its last value.
        for (const zen::Ref<Pin>& pin : m_pins) {
            if (!pin)
                continue;
            const float d = glm::length(pin->transform().position() - transform().position());
            if (d < best) {
                best = d;
                m_targetX = pin->transform().position().x;
            }
        }
        zen::Tween::moveX(object(), m_targetX, 0.5f);
        // Outlasts the 0.5 second slide, so the ball leaves from the new spot.
        co_await zen::WaitForSeconds{1.25};
    }
    ++m_frame;
    const float angle = zen::Random::range(-xMax, xMax);
    const zen::vec3 dir = zen::angleAxis(angle, zen::vec3(0.f, 1.f, 0.f)) * transform().forward();
    if (m_ball)
        m_ball->fireBall(dir * vel * power);
}

} // namespace games::bowling
