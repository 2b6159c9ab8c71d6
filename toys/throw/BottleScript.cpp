/*
 * Plays the flip as a loop of swipe, flight and verdict. RestartGame resets a run and hands over
 * to StartGame; readSwipe then turns a fast enough swipe into JumpWithForce, and watchFlight
 * follows the body until it rests, is lost or runs out of time. An upright rest scores and goes to
 * celebrate, after which the same run continues; anything else goes to EndGame, whose showResult
 * routine calls RestartGame. IsJumping marks a flight and blocks a second launch, while Stop
 * pauses both swipes and flight watching. Bottle changes are refused under either flag.
 */
#include "toys/throw/BottleScript.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "shell/LoadSceneSplash.h"
#include "shell/PointerPick.h"
#include "toys/throw/ThrowScenes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace toys::throwing {

using namespace zen;

namespace {
constexpr vec3 kWorldUp{0.f, 1.f, 0.f};
constexpr float kLaunchLine = 500.f; // a swipe must end above this many pixels to launch

int storedBest() {
    return Prefs::current().getInt(BottleScript::kBestKey, 0);
}
} // namespace

void BottleScript::onStart() {
    RestartGame();
}

void BottleScript::RestartGame() {
    powerused = 0.f;
    gameover = false;
    // At scale 2 game seconds pass twice as fast, so the 0.75 of kRestSeconds takes about 0.375
    // real seconds.
    Time::setTimeScale(2.f);
    if (StartPanel)
        StartPanel->setActive(true);
    if (EndPanel)
        EndPanel->setActive(false);
    if (HighScoreText)
        HighScoreText->text = std::to_string(storedBest());
    rb = Ref<Rigidbody>(object().get<Rigidbody>());
    if (ScoreText)
        ScoreText->text.clear();
    IsJumping = false;
    score = 0;
    lastPos = object().transform().position().y;
    lastRot = object().transform().rotation();
    // Replaces the header's default: a screen 1920 pixels tall asks for a swipe longer than 320
    // pixels.
    MIN_LENGTH = static_cast<float>(Camera::screenSize().y) / 6.f;
    StartGame();
}

void BottleScript::StartGame() {
    if (StartPanel)
        StartPanel->setActive(false);
    if (ScoreText)
        ScoreText->text = "0";
    gamestarted = true;
    if (rb) {
        rb->setVelocity(vec3(0.f));
        rb->setAngularVelocity(vec3(0.f));
    }
    object().transform().setPosition({0.f, 1.f, 0.f});
    object().transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
    // These flags can only open a bottle here: a missing one reads as 0 and leaves its lock and
    // button untouched.
    const bool unlocked[] = {Prefs::current().getInt("bottle1unlock", 0) == 1,
                             Prefs::current().getInt("bottle2unlock", 0) == 1};
    const Ref<SceneObject> markers[] = {Ads1, Ads2};
    const Ref<Button> buttons[] = {Button1, Button2};
    for (int i = 0; i < 2; ++i) {
        if (!unlocked[i])
            continue;
        if (markers[i])
            markers[i]->setActive(false);
        if (buttons[i])
            buttons[i]->interactable = true;
    }
}

void BottleScript::onUpdate() {
    // Updated even during a pause, and ahead of readSwipe, which tests this position against
    // kLaunchLine.
    if (Input::touchCount() > 0)
        touchPositions = Input::getTouch(0).position;
    if (Stop)
        return;
    readSwipe();
    watchFlight();
}

void BottleScript::readSwipe() {
    if (Input::touchCount() == 0)
        return;
    const Touch t = Input::getTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        length = 0.f;
        final = vec3(0.f);
        SW = false;
        startpos = {t.position.x, 0.f, t.position.y};
        endtime = 0.f;
        if (Tutorial)
            Tutorial->setActive(false);
        break;
    case TouchPhase::Moved:
        SW = true;
        // Only moving frames are timed. A finger that comes to rest clears SW, so lifting it from
        // there launches nothing; moving again sets SW and keeps the earlier time.
        endtime += Time::deltaTime();
        break;
    case TouchPhase::Canceled:
    case TouchPhase::Stationary:
        SW = false;
        break;
    case TouchPhase::Ended:
        if (!SW)
            break;
        endpos = {t.position.x, 0.f, t.position.y};
        final = endpos - startpos;
        length = glm::length(final);
        // A swipe with no timed movement (a paused clock) has no speed to launch with.
        if (length > MIN_LENGTH && !IsJumping && gamestarted && endtime > 0.f) {
            // For example, 600 pixels in 0.25 game seconds give 600 / 0.25 * 4.2 = 10080.
            const float power = length / endtime * 4.2f;
            powerused = power;
            if (touchPositions.y > kLaunchLine)
                JumpWithForce(power);
        }
        break;
    }
}

// 7400 becomes 7800, 8500 becomes 8100, 11000 becomes 11350 and 13500 becomes 12000. Powers
// between the ranges, such as 10080 or 12500, pass unchanged, and so do exactly 7000, 10500 and
// 12000.
float BottleScript::snapPower(float power) {
    if (power > 7000.f && power < 8000.f)
        return 7800.f;
    if (power >= 8000.f && power < 9000.f)
        return 8100.f;
    if (power > 10500.f && power < 12000.f)
        return 11350.f;
    if (power >= 13000.f)
        return 12000.f;
    return power;
}

void BottleScript::JumpWithForce(float Power) {
    powerused = Power;
    if (Power < 5000.f)
        return;
    if (AudioObject)
        AudioObject->play();
    const float power = snapPower(Power);
    powerused = power;
    const vec3 p = object().transform().position();
    // The lift of 2 gives the bottle, about 0.65 long, room to turn above the table; x and z
    // return to the centre.
    object().transform().setPosition({0.f, p.y + 2.f, 0.f});
    if (rb) {
        // One number drives both lift and spin: 8100 gives a force of 810 and a torque of 810
        // about z, so a swipe cannot change one without the other.
        rb->addForce({0.f, power * FORCE_MULTIPLIER, 0.f}, ForceMode::Force);
        rb->addTorque({0.f, 0.f, power * FORCE_MULTIPLIER}, ForceMode::Force);
    }
    IsMoving = 0.f;
    flightTime_ = 0.f;
    IsJumping = true;
}

bool BottleScript::Standing() const {
    // Upright means its own up points along the world's, whichever way it has turned about it.
    const vec3 up = object().transform().rotation() * kWorldUp;
    // A tolerance of 0.001 on the cosine allows a lean of about 2.6 degrees.
    return glm::dot(up, kWorldUp) >= 1.f - MAX_ERROR;
}

void BottleScript::watchFlight() {
    if (!IsJumping) {
        if (Balancer)
            Balancer->setActive(false);
        return;
    }
    if (Balancer)
        Balancer->setActive(true);
    const vec3 p = object().transform().position();
    const quat r = object().transform().rotation();
    // q and -q are the same turn: compare with the nearer sign.
    const float turn = glm::length(glm::dot(r, lastRot) < 0.f ? (-r - lastRot) : (r - lastRot));
    // The comparison is with the last pose that differed, not the last frame, so a slow creep adds
    // up and restarts the count. Sideways sliding is not measured.
    if (std::abs(p.y - lastPos) < MAX_ERROR && turn < MAX_ERROR) {
        IsMoving += Time::deltaTime();
    } else {
        IsMoving = 0.f;
        lastPos = p.y;
        lastRot = r;
    }
    flightTime_ += Time::deltaTime();
    const bool lost = p.y < kLowestHeight || std::hypot(p.x, p.z) > kOutOfBounds;
    if (lost || flightTime_ > kFlightTimeout) {
        IsJumping = false; // fell off the table or never came to rest: the flip failed
        EndGame();
        return;
    }
    if (IsMoving <= kRestSeconds)
        return;
    IsJumping = false;
    if (Balancer) // now, not on the next watched frame: the celebration pauses the watch
        Balancer->setActive(false);
    if (!Standing()) {
        EndGame();
        return;
    }
    ++score;
    ++flips_;
    if (ScoreText)
        ScoreText->text = std::to_string(score);
    // Recentres the bottle and removes the small lean and any turn left by the landing, so the
    // next throw starts upright.
    object().transform().setPosition({0.f, p.y, 0.f});
    object().transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
    if (rb) {
        rb->setVelocity(vec3(0.f));
        rb->setAngularVelocity(vec3(0.f));
    }
    startRoutine(celebrate());
}

Routine BottleScript::celebrate() {
    Stop = true;
    shell::hapticPop();
    // play comes last so that it runs only when the other two conditions hold; hide is then called
    // only if play returned true.
    const bool show = !shell::LoadSceneSplash::LowEndDevices && CompleteParticle && confetti.play();
    co_await WaitForSeconds{2.f};
    if (show)
        confetti.hide();
    Stop = false;
}

void BottleScript::EndGame() {
    gamestarted = false;
    if (Balancer)
        Balancer->setActive(false);
    // Saved before the text is built, so the High Score line already includes a new best.
    if (storedBest() < score)
        Prefs::current().setInt(kBestKey, score);
    const std::string result =
        "Current: " + std::to_string(score) + "\nHigh Score: " + std::to_string(storedBest());
    if (ScoreText)
        ScoreText->text = result;
    if (EndText)
        EndText->text = result;
    gameover = true;
    if (EndPanel)
        EndPanel->setActive(true);
    // Park the bottle so it does not roll on while the result is read.
    if (rb) {
        rb->setVelocity(vec3(0.f));
        rb->setAngularVelocity(vec3(0.f));
    }
    startRoutine(showResult());
}

// The result stays up long enough to be read (in real time, the scene runs at double speed),
// then the next run starts.
Routine BottleScript::showResult() {
    Stop = true;
    co_await WaitForSecondsRealtime{kEndPanelSeconds};
    Stop = false;
    RestartGame();
}

void BottleScript::BottleNO(int bottle) {
    if (IsJumping || Stop)
        return;
    BottleN = bottle;
    if (!Bottle)
        return;
    if (bottle == 0)
        Bottle->transform().setLocalEulerAngles({0.f, 216.f, 0.f});
    else if (bottle == 1 || bottle == 2)
        Bottle->transform().setLocalEulerAngles({0.f, 125.f, 0.f});
}

void BottleScript::ApplyMaterial(std::shared_ptr<Material> Mat) {
    if (IsJumping || Stop || !Bottle)
        return;
    if (MeshRenderer* r = Bottle->get<MeshRenderer>())
        r->material = std::move(Mat);
    if (AS)
        AS->play();
}

void BottleScript::setFriction(float f) {
    if (!BX)
        return;
    // Edits a copy and sets it back, which keeps static friction and bounciness.
    PhysicMaterial m = BX->material();
    m.dynamicFriction = f;
    BX->setMaterial(m);
}

// Touching the table drops dynamic friction to 0, and onCollisionExit puts it back to 1.
void BottleScript::onCollisionEnter(const Collision& c) {
    if (c.object && c.object->layer() == kSurfaceLayer)
        setFriction(0.f);
}

void BottleScript::onCollisionExit(const Collision& c) {
    if (c.object && c.object->layer() == kSurfaceLayer)
        setFriction(1.f);
}

void BottleScript::inspect(Inspector& out) const {
    out.field("score", score);
    out.field("IsJumping", IsJumping);
    out.field("gamestarted", gamestarted);
    out.field("gameover", gameover);
    out.field("Stop", Stop);
    out.field("powerused", powerused);
    // Worked out afresh for each report, so it can be true in mid-flight; flips counts only
    // confirmed landings.
    out.field("standing", Standing());
    out.field("flips", flips_);
    out.field("BottleN", BottleN);
}

} // namespace toys::throwing
