// PressFeedback: the press loop the tactile toys share. Each frame it picks what lies under each
// finger down (the first only unless multi-touch), hands each hit to the toy, and answers every
// press the toy takes with the haptic pop (through the vibration switch), its sound (with a little
// pitch variation if asked) and a rise of the stress meter; with no finger down the meter drains.
//
//     // a member of the toy's behaviour, filled by the builder:  kit::PressFeedback feedback;
//     void Toy::onStart() { feedback = {.mask = kBubbleMask, .sound = PopItSound, .meter = meter}; }
//     void Toy::onUpdate() {
//         feedback.poll(interactable, [&](const zen::RaycastHit& hit) { return press(*hit.object); });
//     }
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "shell/StressMeter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

// What one poll saw: the presses taken, and whether any finger was down at all.
struct Presses {
    int taken = 0;
    bool idle = true;
};

struct PressFeedback {
    zen::Ref<zen::Camera> camera = {}; // the main camera when left empty
    uint32_t mask = zen::kAllLayers;
    bool multiTouch = false;
    float maxDistance = 100.f;
    zen::Ref<zen::AudioSource> sound = {};
    float pitchVariation = 0.f; // when above 0, each press plays at basePitch times 1 ± this
    float basePitch = 1.f;
    bool onlyWithSoundOn = false; // also skip the play (not only mute it) while sound is switched off
    zen::Ref<shell::StressMeter> meter = {};

    // One frame of the loop: with no finger down the meter drains; else, when `interactable`,
    // onHit(hit) is called for the collider under each finger, and each hit it takes (returns
    // true for) gets the feedback.
    template <class F> Presses poll(bool interactable, F&& onHit) {
        Presses out;
        const std::vector<zen::vec2> fingers = pointers();
        out.idle = fingers.empty();
        if (out.idle) {
            drain();
            return out;
        }
        if (!interactable)
            return out;
        // One finger at a time: a press may take its collider away from the next finger's ray.
        for (zen::vec2 finger : fingers)
            if (const std::optional<zen::RaycastHit> hit = pickAt(finger); hit && onHit(*hit)) {
                ++out.taken;
                respond();
            }
        return out;
    }

    // The screen points of the fingers down this frame (the first only unless multi-touch).
    [[nodiscard]] std::vector<zen::vec2> pointers() const;
    // The nearest collider on the mask under this screen point.
    [[nodiscard]] std::optional<zen::RaycastHit> pickAt(zen::vec2 point);
    // The answer to one press: haptic pop, sound, meter rise.
    void respond() const;
    void drain() const;
};

} // namespace kit
