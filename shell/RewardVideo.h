// RewardVideo: the ad locks of a toy scene. Tapping lock n asks for a rewarded video; when the
// reward is earned, variant n becomes pressable and its lock goes away until the scene is loaded
// again. The variant unlocked is the one the video was asked for, whatever was tapped meanwhile.
#pragma once

#include "ads/AdsController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <functional>
#include <vector>

namespace shell {

class RewardVideo : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::Button>> Btns;
    std::vector<zen::Ref<zen::Button>> LockBtns;
    bool istest = false;
    static inline int ButtonClick = 0;
    static inline zen::Ref<RewardVideo> _instance;

    // Where the rewarded request goes; the ad orchestrator unless a scene or test sets another.
    std::function<void(ads::AdCallback)> requestRewarded;

    void ButtonPressed(int btnpress);
    // Opens lock `lock` (1-based) after `wait` seconds.
    zen::Routine UnlockOption(float wait, int lock);

    void onStart() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace shell
