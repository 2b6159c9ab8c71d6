/*
 * Turns game notifications into one-shot clips on the object's own audio source. Subscriptions
 * last from onEnable to onDisable, and each slot of subs_ belongs to one event, so both methods
 * must use the same numbering.
 */
#include "games/bowling/AudioHelper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void AudioHelper::onCreate() {
    if (auto* s = object().get<zen::AudioSource>())
        source_ = *s;
}

void AudioHelper::play(const zen::ClipPtr& clip) {
    // With no source or an unset clip the call is silent.
    if (source_ && clip)
        source_->playOneShot(clip);
}

void AudioHelper::onEnable() {
    using B = BaseGameManager;
    // The pin count is the index: with 11 clips, counts 0 to 10 have a sound and others are
    // ignored.
    subs_[0] = B::onPinKnockDown.subscribe([this](int n) {
        if (n >= 0 && n < static_cast<int>(onPinKnockDownAC.size()))
            play(onPinKnockDownAC[static_cast<size_t>(n)]);
    });
    subs_[1] = B::onGutterUI.subscribe([this] { play(onGutterAC); });
    subs_[2] = B::onStrike.subscribe([this] { play(onStrikeAC); });
    subs_[3] = B::onSpare.subscribe([this] { play(onSpareAC); });
    subs_[4] = B::onPinDown.subscribe([this] { play(onKnockDownAC); });
    subs_[5] = B::onFireBall.subscribe([this] { play(onFireBallAC); });
}

void AudioHelper::onDisable() {
    using B = BaseGameManager;
    B::onPinKnockDown.unsubscribe(subs_[0]);
    B::onGutterUI.unsubscribe(subs_[1]);
    B::onStrike.unsubscribe(subs_[2]);
    B::onSpare.unsubscribe(subs_[3]);
    B::onPinDown.unsubscribe(subs_[4]);
    B::onFireBall.unsubscribe(subs_[5]);
}

} // namespace games::bowling
