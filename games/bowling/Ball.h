// Ball: the bowler's ball. Before the throw it slides sideways under the finger; fired, it rolls
// with a push and a spin; a gutter takes it into its channel; reset puts it back on the approach.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace zen {
class AudioSource;
}

namespace games::bowling {

class Ball : public zen::Behaviour {
public:
    zen::vec3 angVel{0.f, 5.f, 0.f};
    zen::vec2 gutterPositions{-0.65f, 0.65f};
    zen::Ref<zen::SceneObject> pointerGO;
    zen::ForceMode forceMode = zen::ForceMode::Force;
    float dragThreshold = 20.f; // vertical pixels after which a drag is a throw swipe
    zen::Ref<zen::AudioSource> rollSound;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCollisionEnter(const zen::Collision& collision) override;
    void onCollisionStay(const zen::Collision& collision) override;

    void fireBall(zen::vec3 vec);
    void fireBallRPC(zen::vec3 vec) { fireBall(vec); }
    void reset();
    void onBallHitBowlingPit(const std::string& id);

    // The placement by finger: press, drag and release at a screen point.
    void press(zen::vec2 pointer);
    void drag(zen::vec2 pointer);
    void release() { m_mouseDown = false; }

    [[nodiscard]] bool fired() const { return m_fired; }
    [[nodiscard]] zen::Rigidbody* body() const { return m_rigidBody.get(); }
    void inspect(zen::Inspector& out) const override;

    // The velocity a push of `force` (world space, in forceMode) sends the resting ball off with.
    [[nodiscard]] zen::vec3 launchVelocity(zen::vec3 force) const;

private:
    void intoGutter(bool first);

    zen::Ref<zen::Rigidbody> m_rigidBody;
    zen::vec3 m_initalPos{0.f}; // local to the bowler, which may stand elsewhere by the next throw
    zen::quat m_initalRot{1.f, 0.f, 0.f, 0.f};
    bool m_fired = false;
    zen::vec3 screenPoint{0.f}, offset{0.f};
    zen::vec2 m_prevLoc{0.f};
    bool m_mouseDown = false;
    float m_gutterPos = 0.f, m_startGutterXPos = 0.f;
    int pitSub_ = 0;
};

} // namespace games::bowling
