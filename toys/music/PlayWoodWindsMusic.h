// PlayWoodWindsMusic: one hole of a wind instrument. Its note starts with the finger and sustains on
// its loop until released; then it plays out its release and stops.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace toys::music {

class PlayWoodWindsMusic : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> Music; // looping note
    bool play = false;                // runtime: the note has just started
    float Wait = 0.3f;                // seconds before the same hole may start again

    void PlayMusic();
    // Lets the note go: its loop ends and the release plays out.
    void Release();
    [[nodiscard]] bool sounding() const { return Music && Music->isPlaying() && Music->loop(); }

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "PlayWoodWindsMusic"; }

private:
    zen::Routine hold();
    float glow_ = 0.f;
};

} // namespace toys::music
