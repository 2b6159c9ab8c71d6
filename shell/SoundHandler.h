// SoundHandler: a contact sound that waits a second after the scene starts and never overlaps
// itself; touch input is held off for 0.1 s after each play and always given back, also when the
// scene ends inside that window.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace shell {

class SoundHandler : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> Sound;
    bool PlaySound = false;

    void onStart() override;
    void onCollisionEnter(const zen::Collision&) override { contact(); }
    void onCollisionEnter2D(const zen::Collision2D&) override { contact(); }
    void onDisable() override { restoreInput(); }
    void onDestroy() override { restoreInput(); }
    // What a contact begin does; public so scenes without physics can raise it.
    void contact();
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine armAfterASecond();
    zen::Routine blockInput();
    void restoreInput();
    bool blocking_ = false;
};

} // namespace shell
