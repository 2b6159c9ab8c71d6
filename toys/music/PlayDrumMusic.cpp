/*
 * A hit resets a clock, and each frame turns the time since then into a fading wobble around the
 * pose stored at start.
 */
#include "toys/music/PlayDrumMusic.h"

#include "engine/core/Time.h"
#include "shell/UIHandler.h"

#include <cmath>

namespace toys::music {

using namespace zen;

void PlayDrumMusic::onStart() {
    homeScale_ = transform().localScale();
    homeEuler_ = transform().localEulerAngles();
}

void PlayDrumMusic::PlayMusic() {
    if (shell::UIHandler::isOnSound && Music)
        Music->play();
    ++hits_;
    since_ = 0.f;
}

void PlayDrumMusic::onUpdate() {
    // since_ starts at 10, so an unstruck drum keeps still. By 2 s a cymbal's sway is under 0.1
    // degree, too small to see stop.
    if (since_ > 2.f)
        return;
    since_ += Time::deltaTime();
    if (cymbal) {
        const float sway = 7.f * std::exp(-since_ * 2.2f) * std::sin(since_ * 17.f);
        transform().setLocalEulerAngles(homeEuler_ + vec3(sway, 0.f, 0.4f * sway));
    } else {
        const float give = 0.08f * std::exp(-since_ * 14.f) * std::cos(since_ * 55.f);
        transform().setLocalScale(homeScale_ * vec3(1.f + 0.3f * give, 1.f - give, 1.f + 0.3f * give));
    }
}

void PlayDrumMusic::inspect(Inspector& out) const {
    out.field("hits", hits_);
}

} // namespace toys::music
