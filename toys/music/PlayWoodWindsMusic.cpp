#include "toys/music/PlayWoodWindsMusic.h"

#include "engine/core/Time.h"
#include "shell/UIHandler.h"

#include <algorithm>

namespace toys::music {

using namespace zen;

void PlayWoodWindsMusic::PlayMusic() {
    if (play || !shell::UIHandler::isOnSound || !Music)
        return;
    Music->setLoop(true);
    Music->play();
    play = true;
    startRoutine(hold());
}

Routine PlayWoodWindsMusic::hold() {
    co_await WaitForSeconds{Wait};
    play = false; // looping stays on until the note is released
}

void PlayWoodWindsMusic::Release() {
    if (Music)
        Music->setLoop(false);
}

void PlayWoodWindsMusic::onUpdate() {
    // A covered hole sinks a little while its note sounds.
    const float goal = sounding() ? 1.f : 0.f;
    glow_ += (goal - glow_) * std::min(1.f, Time::deltaTime() * 18.f);
    transform().setLocalScale(vec3(1.f - 0.12f * glow_, 1.f - 0.4f * glow_, 1.f - 0.12f * glow_));
}

void PlayWoodWindsMusic::inspect(Inspector& out) const {
    out.field("play", play);
    out.field("sounding", sounding());
}

} // namespace toys::music
