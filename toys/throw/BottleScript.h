// BottleScript: a swipe's speed launches the bottle up with a spin; a landing on its base adds a
// flip, anything else ends the run (the best is kept) and a new one starts.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/Confetti.h"

#include <memory>

namespace zen {
struct Material;
}

namespace toys::throwing {

class BottleScript : public zen::Behaviour {
public:
    static inline int BottleN = 0;
    static constexpr const char* kBestKey = "score";
    static constexpr float kRestSeconds = 0.75f;
    static constexpr float kFlightTimeout = 8.f;    // a bottle still rolling after this has failed
    static constexpr float kOutOfBounds = 6.f;      // metres from the table's centre
    static constexpr float kLowestHeight = -2.f;    // below the table: fell off
    static constexpr float kEndPanelSeconds = 1.5f; // real seconds the result stays up

    float MAX_ERROR = 0.001f;
    float FORCE_MULTIPLIER = 0.1f;
    float MIN_LENGTH = 5.f;
    bool gamestarted = false, gameover = false;
    zen::Ref<zen::Rigidbody> rb;
    zen::Ref<zen::Label> ScoreText, HighScoreText, EndText;
    int score = 0;
    bool IsJumping = false;
    float IsMoving = 0.f;
    float lastPos = 0.f;
    zen::quat lastRot{1.f, 0.f, 0.f, 0.f};
    zen::Ref<zen::SceneObject> EndPanel, StartPanel;
    zen::vec3 startpos{0.f}, endpos{0.f}, final{0.f};
    float length = 0.f;
    bool SW = false;
    float startime = 0.f, endtime = 0.f;
    float powerused = 0.f;
    zen::Ref<zen::AudioSource> AudioObject;
    zen::Ref<zen::SceneObject> Bottle, Balancer, CompleteParticle, Tutorial;
    zen::Ref<zen::Collider> BX;
    zen::Ref<zen::SceneObject> Ads1, Ads2;
    zen::Ref<zen::Button> Button1, Button2;
    zen::Ref<zen::AudioSource> AS;
    shell::Confetti confetti; // CompleteParticle's systems, so comfort settings are kept
    zen::vec2 touchPositions{0.f};
    bool Stop = false;

    void BottleNO(int bottle);
    void ApplyMaterial(std::shared_ptr<zen::Material> Mat);
    void StartGame();
    void EndGame();
    void RestartGame();
    void JumpWithForce(float Power);
    [[nodiscard]] bool Standing() const;
    // Where a power lands after the sweet spots pull it in.
    [[nodiscard]] static float snapPower(float power);

    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const zen::Collision& c) override;
    void onCollisionExit(const zen::Collision& c) override;
    void inspect(zen::Inspector& out) const override;

private:
    void readSwipe();
    void watchFlight();
    void setFriction(float f);
    zen::Routine celebrate();
    zen::Routine showResult();
    float flightTime_ = 0.f;
    int flips_ = 0; // landed flips over the scene's life, for observers
};

} // namespace toys::throwing
