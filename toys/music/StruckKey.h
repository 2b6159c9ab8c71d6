// StruckKey: what a piano key and a xylophone bar share. A strike plays the note (only while sound is
// on) at the velocity's nearest layer and presses the key in; the key then rests 0.35 s, ignoring
// the finger, so a held finger repeats the note at that pace, with sound on or off.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "toys/music/MusicLook.h"

namespace toys::music {

class StruckKey : public zen::Behaviour {
public:
    static constexpr float kRestSeconds = 0.35f;

    zen::Ref<zen::AudioSource> AS; // note
    zen::Ref<zen::Collider> BX;    // the key's collider
    KeyClips clips;
    int midi = 60;
    zen::vec3 pressAxis{0.f, -1.f, 0.f}; // where the key goes when pressed in
    float pressTravel = 0.1f;

    // False while the key rests after a strike.
    [[nodiscard]] bool ready() const { return !resting_; }
    // Strikes at `velocity` (0..1) when ready; true if it did.
    bool strike(float velocity);
    [[nodiscard]] int strikes() const { return strikes_; }
    [[nodiscard]] float lastVelocity() const { return lastVelocity_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine rest();
    bool resting_ = false;
    int strikes_ = 0;
    float lastVelocity_ = 0.f;
    float press_ = 0.f, since_ = 1.f;
    zen::vec3 home_{0.f};
};

} // namespace toys::music
