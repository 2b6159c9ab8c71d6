// PlayDrumMusic: one drum or cymbal. A hit plays its sound (while sound is on) and sets its head
// or its cymbal shaking, the shake dying away with the sound.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace toys::music {

class PlayDrumMusic : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> Music;
    bool cymbal = false; // cymbals tilt and sway; skins give and spring back

    void PlayMusic();
    [[nodiscard]] int hits() const { return hits_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "PlayDrumMusic"; }

private:
    int hits_ = 0;
    float since_ = 10.f;
    zen::vec3 homeScale_{1.f}, homeEuler_{0.f};
};

} // namespace toys::music
