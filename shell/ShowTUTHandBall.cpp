/*
 * Runs the tutorial hand on endless yoyo tweens and ties its visibility to the ball's thrown and
 * reset events. onStart records the hand's resting pose, and both motions are built from that
 * record, so ShowHandTut does nothing until it exists. Showing again replaces the running motion,
 * and hiding kills both tweens before the object is deactivated.
 */
#include "shell/ShowTUTHandBall.h"

#include "engine/tween/Tween.h"
#include "shell/Ball.h"

namespace shell {

void ShowTUTHandBall::onEnable() {
    if (useKnifeMode)
        return;
    // The handlers hold a Ref and test it, so an event that outlives this behaviour does nothing.
    const zen::Ref<ShowTUTHandBall> self(*this);
    thrown_ = Ball::OnBallThrown.subscribe([self] {
        if (self)
            self->HideHandTut();
    });
    reset_ = Ball::OnBallReset.subscribe([self] {
        if (self)
            self->ShowHandTut();
    });
}

void ShowTUTHandBall::onDisable() {
    // Must see the same useKnifeMode as onEnable did, or the ids no longer match what was
    // subscribed.
    if (!useKnifeMode) {
        Ball::OnBallThrown.unsubscribe(thrown_);
        Ball::OnBallReset.unsubscribe(reset_);
    }
    moveTween.kill();
    scaleTween.kill();
    if (handtut)
        zen::Tween::kill(*handtut);
}

void ShowTUTHandBall::onStart() {
    if (!handtut)
        return;
    const zen::Transform& t = handtut->transform();
    originalPosition = t.localPosition();
    initialPosition = t.position();
    originalScale = t.localScale();
    remembered_ = true;
    if (playOnStart)
        ShowHandTut();
}

void ShowTUTHandBall::ShowHandTut() {
    if (!handtut || !remembered_)
        return;
    handtut->setActive(true);
    if (useKnifeMode)
        knife();
    else
        travel();
}

void ShowTUTHandBall::travel() {
    const zen::vec3 up(0.f, 1.f, 0.f);
    // The path is centred on the resting point: a moveDistance of 5 runs from 2.5 below it to 2.5
    // above.
    handtut->transform().setPosition(initialPosition - up * (moveDistance * 0.5f));
    moveTween.kill();
    moveTween = zen::Tween::move(handtut, initialPosition + up * (moveDistance * 0.5f), moveDuration)
                    .ease(ease)
                    .loops(-1, zen::LoopType::Yoyo);
    isTuTShow = true;
}

void ShowTUTHandBall::knife() {
    zen::Transform& t = handtut->transform();
    // Back to the resting pose first, so a restart in mid-pulse does not take the leftover scale
    // as its start.
    t.setLocalScale(originalScale);
    t.setLocalPosition(originalPosition);
    moveTween.kill();
    scaleTween.kill();
    scaleTween = zen::Tween::scale(handtut, originalScale * knifeScaleAmount, knifeScaleDuration)
                     .ease(zen::Ease::InOutQuad)
                     .loops(-1, zen::LoopType::Yoyo);
    moveTween = zen::Tween::moveLocalX(handtut, originalPosition.x + moveDistanceKnife, knifeScaleDuration)
                    .ease(zen::Ease::InOutQuad)
                    .loops(-1, zen::LoopType::Yoyo);
    isTuTShow = true;
}

void ShowTUTHandBall::HideHandTut() {
    isTuTShow = false;
    moveTween.kill();
    scaleTween.kill();
    if (handtut)
        handtut->setActive(false);
}

void ShowTUTHandBall::inspect(zen::Inspector& out) const {
    out.field("isTuTShow", isTuTShow);
    out.field("useKnifeMode", useKnifeMode);
}

} // namespace shell
