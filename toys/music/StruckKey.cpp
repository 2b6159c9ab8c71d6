/*
 * Turns a strike into a sound and a key movement that run separately. strike() picks a clip,
 * resets the clock and starts the rest, during which further strikes are refused. onUpdate() then
 * moves the key from that clock alone, so it dips even with sound off.
 */
#include "toys/music/StruckKey.h"

#include "engine/audio/InstrumentSynth.h"
#include "engine/core/Time.h"
#include "shell/UIHandler.h"

#include <algorithm>
#include <cmath>

namespace toys::music {

using namespace zen;

void StruckKey::onStart() {
    home_ = transform().localPosition();
}

bool StruckKey::strike(float velocity) {
    if (resting_)
        return false;
    velocity = std::clamp(velocity, 0.05f, 1.f);
    if (shell::UIHandler::isOnSound && AS && !clips.layers.empty()) {
        // The nearest layer carries the brightness; the source's volume makes up the loudness between layers.
        size_t best = 0;
        // On a tie the softer, earlier layer stays. With layers 0.45 and 1, a velocity of 0.8
        // takes layer 1 at volume 0.81; 0.7 takes layer 0.45, whose ratio of 1.37 is capped at 1.
        for (size_t i = 1; i < clips.velocities.size(); ++i)
            if (std::abs(clips.velocities[i] - velocity) < std::abs(clips.velocities[best] - velocity))
                best = i;
        const float layer = clips.velocities[best];
        const float loud = 0.3f + 0.7f * std::pow(velocity, 1.4f),
                    layerLoud = 0.3f + 0.7f * std::pow(layer, 1.4f);
        AS->setClip(clips.layers[best]);
        AS->setVolume(std::min(1.f, loud / layerLoud));
        AS->play();
    }
    ++strikes_;
    lastVelocity_ = velocity;
    since_ = 0.f;
    resting_ = true;
    startRoutine(rest());
    return true;
}

Routine StruckKey::rest() {
    co_await WaitForSeconds{kRestSeconds};
    resting_ = false;
}

void StruckKey::onUpdate() {
    // In fast (a press squashes in 0.05 s), out with a slight overshoot as the key springs back.
    since_ += Time::deltaTime();
    const float goal = since_ < 0.12f ? 1.f : 0.f;
    const float rate = goal > press_ ? 40.f : 14.f;
    // The cap at 1 keeps a long frame from overshooting: at rate 40, a frame of 0.025 s or more
    // lands on the goal.
    press_ += (goal - press_) * std::min(1.f, rate * Time::deltaTime());
    const float spring = since_ > 0.12f && since_ < 0.4f
                             ? -0.12f * std::sin((since_ - 0.12f) * 22.f) * std::exp(-(since_ - 0.12f) * 12.f)
                             : 0.f;
    transform().setLocalPosition(home_ + pressAxis * pressTravel * (press_ + spring));
}

void StruckKey::inspect(Inspector& out) const {
    out.field("midi", midi);
    out.field("ready", !resting_);
    out.field("strikes", strikes_);
    out.field("velocity", lastVelocity_);
}

} // namespace toys::music
