// Control: the maze ball. Tilt (or, on a desktop, the arrow keys and a stick) rolls it; power-ups
// change it for 5 s; its timer counts the run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shell/TimeCount.h"

#include <vector>

namespace zen {
class Rigidbody;
class SceneObject;
class AudioSource;
} // namespace zen

namespace games::maze {

// The ball's start on one board of the boards scene.
class MazeBallStartPosition : public zen::Behaviour {
public:
    zen::vec3 V3{0.f};
};

class Control : public zen::Behaviour {
public:
    static constexpr float kNeutralMass = 500.f;
    static constexpr float kNeutralScale = 0.75f;
    static constexpr float kPowerUpSeconds = 5.f;
    static constexpr int kBoardsScene = 12, kSingleBoardScene = 39;

    zen::Ref<zen::Rigidbody> thisRigid;
    float jumpModifier = 300.f;
    bool touched = true;
    float fb = 0.f, lr = 0.f;
    float moveH = 0.f, moveV = 0.f;
    bool isDesktop = false;
    zen::vec3 StartPosition{0.f};
    std::vector<zen::Ref<zen::SceneObject>> Boards;
    zen::Ref<zen::AudioSource> PlayBallRollerSound;
    float VolumeHelper = 0.04f;
    float timer = 0.f;
    bool isTimerRunning = true;

    static inline float speedModifier = 0.45f;
    static inline float andMul = 8500.f;
    static inline float powerUpSpeedMod = 1.f;
    static inline int MazeBallNo = 0;
    // The whole seconds of `timer` carried across reloads: the shell's own slot for the maze ball, so
    // the slot its back button resets is the one the ball restores from.
    [[nodiscard]] static int& TimeCount() { return shell::TimeCount::of(shell::TimedToy::MazeBall); }

    static void Reset() { MazeBallNo = 0; }
    void Timeer() { timer = 0.f; }

    // Puts the ball back to neutral: mass (when it has a body), scale, no mirror, speed factor 1.
    void resetToNeutral();
    // The code's effect, as a pick-up applies it (without the 5 s routine).
    void applyPowerUp(int code);
    [[nodiscard]] int lastPowerUp() const { return lastPowerUp_; }

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const zen::Collision& c) override;
    void onCollisionStay(const zen::Collision& c) override;
    void onCollisionExit(const zen::Collision& c) override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine firstFrame();
    zen::Routine powerUpRoutine(int code);
    zen::Routine countdown();
    zen::RoutineId countdown_ = 0;
    int lastPowerUp_ = -1;
};

} // namespace games::maze
