// AudioVolume: scales its audio source by the bowling volume ("AudioVolume"), again whenever the
// pause panel's switch flips it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class AudioSource;
}

namespace games::bowling {

class AudioVolume : public zen::Behaviour {
public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void apply();

private:
    zen::Ref<zen::AudioSource> source_;
    float m_initalVol = 1.f;
    int sub_ = 0;
};

} // namespace games::bowling
