/*
 * Carries a tap on a lock through to an unlocked variant. ButtonPressed checks the lock and asks
 * for the video, and an earned reward starts UnlockOption, which changes the buttons and marks the
 * lock as watched in GameSession.
 */
#include "shell/RewardVideo.h"

#include "engine/core/Log.h"
#include "shell/GameSession.h"

#include <string>

namespace shell {

void RewardVideo::onStart() {
    _instance = zen::Ref<RewardVideo>(*this);
    // The old session is dropped first, then a new one is sized to one entry per button.
    GameSession::Discard();
    GameSession::Init(static_cast<int>(Btns.size()));
}

void RewardVideo::ButtonPressed(int btnpress) {
    ButtonClick = btnpress;
    // Locks count from 1 and the vectors from 0, so lock 2 is index 1.
    const int index = btnpress - 1;
    if (index < 0 || static_cast<size_t>(index) >= Btns.size()) {
        ZEN_LOG_WARN("rewards", "lock %d does not exist (this scene has %zu); ignored", btnpress,
                     Btns.size());
        return;
    }
    if (GameSession::IsWatched(index))
        return;
    if (istest) {
        startRoutine(UnlockOption(0.1f, btnpress));
        return;
    }
    // The lock is remembered with the request, so a later tap cannot redirect this reward.
    auto answer = [self = zen::Ref<RewardVideo>(*this), btnpress](bool earned) {
        if (earned && self)
            self->startRoutine(self->UnlockOption(0.1f, btnpress));
    };
    if (requestRewarded)
        requestRewarded(answer);
    else
        ads::AdsController::Instance().ShowRewarded(answer);
}

zen::Routine RewardVideo::UnlockOption(float wait, int lock) {
    co_await zen::WaitForSeconds{wait};
    const int i = lock - 1;
    // Checked again because the routine is public and can be started without ButtonPressed.
    if (i < 0 || static_cast<size_t>(i) >= Btns.size())
        co_return;
    if (Btns[i])
        Btns[i]->interactable = true;
    // LockBtns may be shorter than Btns; a variant without a lock button is still opened.
    if (static_cast<size_t>(i) < LockBtns.size() && LockBtns[i]) {
        LockBtns[i]->interactable = false;
        LockBtns[i]->object().setActive(false);
    }
    GameSession::SetWatched(i);
}

void RewardVideo::inspect(zen::Inspector& out) const {
    // One character per lock, "1" for watched: "010" has lock 2 open.
    std::string watched;
    for (bool w : GameSession::hasWatchedRewardVideo)
        watched += w ? '1' : '0';
    out.field("watched", watched);
    out.field("ButtonClick", ButtonClick);
}

} // namespace shell
