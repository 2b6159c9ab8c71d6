// ShowTUTHandBall: the tutorial hand. It travels up and down until the ball is thrown and comes back
// when the ball is reset; in knife mode it pulses and sways instead and ignores the ball.
#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace shell {

class ShowTUTHandBall : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> handtut;
    float moveDistance = 5.f;
    float moveDuration = 1.f;
    zen::Ease ease = zen::Ease::OutQuad;
    bool playOnStart = true;
    bool useKnifeMode = false;
    float knifeScaleAmount = 1.15f;
    float knifeScaleDuration = 0.6f;
    float moveDistanceKnife = 30.f;
    zen::TweenHandle moveTween, scaleTween;
    zen::vec3 initialPosition{0.f}, originalPosition{0.f}, originalScale{1.f};
    bool isTuTShow = false;

    void ShowHandTut();
    void HideHandTut();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    void travel();
    void knife();
    int thrown_ = 0, reset_ = 0;
    bool remembered_ = false;
};

} // namespace shell
