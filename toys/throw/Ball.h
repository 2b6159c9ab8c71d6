// Ball: the hoop toy's ball. It hangs at its spot until a swipe up throws it towards the hoop; a
// pass down through the net scores once per throw, and it comes back by itself after landing,
// after scoring, or after resting on the rim too long.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "shell/Confetti.h"

namespace toys::throwing {

class Ball : public zen::Behaviour {
public:
    static constexpr float kMinSwipe = 50.f;
    static constexpr float kLostBelow = -2.f; // metres: fell off the court
    static constexpr float kGroundResetSeconds = 3.5f, kScoreResetSeconds = 5.f;

    zen::Ref<zen::Rigidbody> rb;
    zen::vec2 startTouchPos{0.f}, endTouchPos{0.f};
    float throwForce = 0.02f;
    float upForce = 6.f;
    float maxForce = 12.f;
    bool hasBeenThrown = false;
    bool hasScheduledReset = false;
    zen::vec3 startPosition{0.f};
    bool isOnHoop = false;
    float enterTimeOnHoop = 0.f;
    float maxStayTime = 2.5f;
    const char* throwSound = "whoosh";
    const char* ballBounce = "thud";
    zen::Ref<zen::AudioSource> audioSource;
    shell::Confetti confetti; // the celebration of a basket

    void ResetBall();

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const zen::Collision& c) override;
    void onCollisionExit(const zen::Collision& c) override;
    void onTriggerEnter(const zen::Trigger& t) override;
    void inspect(zen::Inspector& out) const override;

private:
    void Throw();
    void scheduleReset(float seconds);
    zen::Routine resetAfter(float seconds);
    zen::RoutineId pendingReset_ = 0;
    bool scoredThisThrow_ = false;
    int throws_ = 0, baskets_ = 0;
};

} // namespace toys::throwing
