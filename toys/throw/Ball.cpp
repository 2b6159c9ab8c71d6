/*
 * Runs a throw from swipe to return. A touch's start and end points go to Throw(), which frees the
 * body and gives it an impulse; collisions with the ground, the hoop and the net trigger then
 * decide when it comes back. All the ways back end in ResetBall(), which freezes the ball at its
 * starting place and clears the state of the throw. hasScheduledReset tells the collision handlers
 * that a return is already arranged, and pendingReset_ holds the routine that is waiting to do it.
 */
#include "toys/throw/Ball.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/Ball.h"
#include "shell/PointerPick.h"
#include "toys/throw/GameController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace toys::throwing {

using namespace zen;

void Ball::onStart() {
    rb = Ref<Rigidbody>(object().get<Rigidbody>());
    startPosition = object().transform().position();
    // Kinematic until thrown, so gravity does not pull the waiting ball down.
    if (rb)
        rb->setIsKinematic(true);
    AudioSource* source = object().get<AudioSource>();
    if (!source)
        source = &object().add<AudioSource>();
    source->playOnAwake = false;
    source->setLoop(false);
    audioSource = *source;
}

void Ball::onUpdate() {
    if (Input::touchCount() > 0) {
        const Touch t = Input::getTouch(0);
        if (t.phase == TouchPhase::Began) {
            startTouchPos = t.position;
        } else if (t.phase == TouchPhase::Ended) {
            endTouchPos = t.position;
            Throw();
        }
    }
    // The stay is timed from the latest hoop contact and ends when the contact does. If a landing
    // or a basket has already scheduled a return, that one is left to do the work.
    if (isOnHoop && Time::time() - enterTimeOnHoop >= maxStayTime && !hasScheduledReset) {
        hasScheduledReset = true;
        ResetBall();
    }
    // A throw wide of the court never meets the ground: bring it back once it falls past it.
    if (hasBeenThrown && object().transform().position().y < kLostBelow)
        ResetBall();
}

void Ball::Throw() {
    const vec2 d = endTouchPos - startTouchPos;
    const float L = glm::length(d);
    // Swipes shorter than 50, and those not going up the screen, leave the ball as it is.
    if (L < kMinSwipe || d.y <= 0.f || !rb)
        return;
    // A kinematic body ignores impulses, so this must come before the force is added.
    rb->setIsKinematic(false);
    // The upward part of the swipe feeds both height and depth. A straight swipe of 100 gives (0,
    // 120, 100), about 50 degrees above the camera's forward direction, and d.x steers sideways.
    vec3 dir{d.x, 1.2f * d.y, d.y};
    dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : vec3(0.f);
    // Clears leftover motion so that the throw depends on the swipe alone.
    rb->setVelocity(vec3(0.f));
    rb->setAngularVelocity(vec3(0.f));
    if (Camera* cam = Camera::main())
        dir = cam->transform().transformDirection(dir);
    // Strength grows with swipe length up to a cap. With the default values a swipe of 100 gives
    // 5, and the cap of 18 is reached at 360.
    const float F = std::min(L * throwForce * 2.5f, maxForce * 1.5f);
    rb->addForce(F * dir + upForce * vec3(0.f, 1.f, 0.f), ForceMode::Impulse);
    hasBeenThrown = true;
    hasScheduledReset = false;
    isOnHoop = false;
    scoredThisThrow_ = false;
    ++throws_;
    shell::Ball::OnBallThrown.invoke();
    if (throwSound && audioSource)
        audioSource->playOneShot(throwSound);
}

void Ball::scheduleReset(float seconds) {
    hasScheduledReset = true;
    // One pending reset at a time: a later one replaces an earlier one rather than joining it.
    if (pendingReset_)
        stopRoutine(pendingReset_);
    pendingReset_ = startRoutine(resetAfter(seconds));
}

Routine Ball::resetAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    // Cleared first, or ResetBall() would try to stop the very routine that is calling it.
    pendingReset_ = 0;
    ResetBall();
}

void Ball::onCollisionEnter(const Collision& c) {
    if (!c.object)
        return;
    if (c.object->compareTag("Ground")) {
        if (ballBounce && audioSource)
            audioSource->playOneShot(ballBounce);
        // Only the first landing starts the clock; later bounces do not postpone the return.
        if (!hasScheduledReset)
            scheduleReset(kGroundResetSeconds);
    } else if (c.object->compareTag("Hoop")) {
        isOnHoop = true;
        enterTimeOnHoop = static_cast<float>(Time::time());
    }
}

void Ball::onCollisionExit(const Collision& c) {
    if (c.object && c.object->compareTag("Hoop"))
        isOnHoop = false;
}

void Ball::onTriggerEnter(const Trigger& t) {
    if (!t.object || !t.object->compareTag("Net") || !rb)
        return;
    // Only a ball dropping through counts, and only once for each throw.
    if (!hasBeenThrown || scoredThisThrow_ || rb->velocity().y >= 0.f)
        return;
    scoredThisThrow_ = true;
    ++baskets_;
    ZEN_LOG_INFO("throw", "Scored!");
    // Looked up when a basket is made, so the ball needs no link to the score keeper and still
    // works in a scene without one.
    if (GameController* keeper = object().scene().findComponent<GameController>())
        keeper->AddScore(1);
    confetti.play();
    shell::hapticPop();
    // A return already arranged by a landing keeps its earlier time.
    if (!hasScheduledReset)
        scheduleReset(kScoreResetSeconds);
}

// Can be called at any moment, thrown or not. The totals throws_ and baskets_ survive it; only the
// state of the current throw is cleared.
void Ball::ResetBall() {
    if (pendingReset_) { // a reset now makes any later one stale
        stopRoutine(pendingReset_);
        pendingReset_ = 0;
    }
    if (rb) {
        rb->setVelocity(vec3(0.f));
        rb->setAngularVelocity(vec3(0.f));
        rb->setIsKinematic(true);
    }
    object().transform().setPosition(startPosition);
    hasBeenThrown = false;
    hasScheduledReset = false;
    isOnHoop = false;
    scoredThisThrow_ = false;
    shell::Ball::OnBallReset.invoke();
}

void Ball::inspect(Inspector& out) const {
    out.field("hasBeenThrown", hasBeenThrown);
    out.field("hasScheduledReset", hasScheduledReset);
    out.field("isOnHoop", isOnHoop);
    out.field("throws", throws_);
    out.field("baskets", baskets_);
}

} // namespace toys::throwing
