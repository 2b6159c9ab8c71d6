// StoneSounds: on each stone. Touching another stone clacks, once in the stone's life.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace toys::desk {

class StoneSounds : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> PlayAudio;
    bool played = false;

    void onCollisionEnter(const zen::Collision& collision) override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::desk
