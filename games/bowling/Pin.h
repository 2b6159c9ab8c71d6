// Pin: one pin of the rack. It counts itself down once when it leans too far or is knocked off its
// spot, and answers the pin setter's lift, remove and reset calls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zen {
class AudioSource;
class Rigidbody;
} // namespace zen

namespace games::bowling {

class Pin : public zen::Behaviour {
public:
    float deltaChange = 0.25f;   // displacement from the standing spot that counts as a fall
    int pinWobbleFrames = 3;     // leaning frames tolerated before the pin counts as fallen
    float pinWobbleRotZ = 0.26f; // lean threshold, as the sine of half the lean angle
    float delayTime = 0.5f;      // half the delay before a lift starts
    zen::Ref<zen::AudioSource> BallHitSound;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCollisionEnter(const zen::Collision& collision) override;

    void onSetPins(bool pinsUp);
    void onRemovePins();
    void onResetPins();

    [[nodiscard]] bool isDown() const { return m_isDown; }
    // The lean from upright, expressed as the quaternion component the threshold is given in.
    [[nodiscard]] float lean() const;
    void inspect(zen::Inspector& out) const override;

private:
    void standUp(); // back on its spot, at rest, with any lift it had pending cancelled
    void countDown();

    zen::vec3 m_initalPos{0.f};
    zen::quat m_initalRot{1.f, 0.f, 0.f, 0.f};
    zen::Ref<zen::Rigidbody> m_rigidBody;
    bool m_isDown = false;
    int m_pinWobbleCounter = 0;
    int setSub_ = 0, removeSub_ = 0, resetSub_ = 0;
};

} // namespace games::bowling
