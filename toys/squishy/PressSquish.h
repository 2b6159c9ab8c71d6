// PressSquish: what a new press on a squishy body leaves behind: a soft squish (sound and a light
// haptic tick) from where the player stands, after which the object removes itself.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace toys::squishy {

class PressSquish : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> sound;
    float life = 0.6f;

    void onStart() override;

private:
    zen::Routine removeLater();
};

} // namespace toys::squishy
