// AudioHelper: the lane's announcer sounds: the count, gutter, strike and spare calls, each pin
// going down and the ball leaving the hand.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace zen {
class AudioSource;
}

namespace games::bowling {

class AudioHelper : public zen::Behaviour {
public:
    std::vector<zen::ClipPtr> onPinKnockDownAC; // by pin count
    zen::ClipPtr onGutterAC, onStrikeAC, onSpareAC, onFireBallAC, onKnockDownAC;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void play(const zen::ClipPtr& clip);
    zen::Ref<zen::AudioSource> source_;
    int subs_[6] = {};
};

} // namespace games::bowling
