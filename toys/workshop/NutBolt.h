// NutBolt: a nut on a bolt. A sideways swipe turns the nut and runs it one step along the bolt:
// to the right it screws down, to the left back up.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace toys::workshop {

class NutBolt : public zen::Behaviour {
public:
    // A lift shorter than this (pixels) is a tap, not a swipe.
    static constexpr float kMinSwipePixels = 24.f;

    zen::Ref<zen::SceneObject> Nut;
    float swipeSpeed = 1.f;
    float rotationSpeed = 50.f;
    float yPositionChange = 1.f;
    zen::vec2 touchStartPos{0.f}, touchEndPos{0.f};
    bool isSwiping = false;
    // The stretch of the bolt the nut may sit on (the nut's local y); it stops at either end.
    float lowestY = -1e9f, highestY = 1e9f;
    zen::Ref<zen::AudioSource> turnSound;

    // One turn-and-move step: turns the nut about its up axis and moves it along it.
    void RotateAndMove(float rotationAngle, float yChange);

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    bool warnedSpeed_ = false;
};

} // namespace toys::workshop
