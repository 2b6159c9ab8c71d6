// Comfort: the player's comfort settings, kept in the preferences store. Calm mode shows no timers,
// scores, stress meter or celebrations; reduced motion drops camera shakes and confetti and makes
// tweens gentler; the flash limit holds every effect that flashes to one flash a second. The shared
// pieces every scene is built from ask here, so no toy needs its own switch.
#pragma once

#include "engine/core/Engine.h"

#include <limits>

namespace shell {

struct Comfort {
    [[nodiscard]] static bool calm();
    [[nodiscard]] static bool reducedMotion();
    [[nodiscard]] static bool flashLimit();
    // Each writes its key and applies the change to what is on screen at once.
    static void setCalm(bool on);
    static void setReducedMotion(bool on);
    static void setFlashLimit(bool on);
    // Hands the settings to the engine (the tween system's gentle motion) and shows or hides what
    // calm mode keeps off screen. The shell calls it on each scene's first frame.
    static void apply();

    // Seconds between two flashes: a third of a second always (nothing flashes more than three
    // times a second), a whole one with the flash limit.
    [[nodiscard]] static float flashGap();
};

// With the flash limit on, keeps one effect's flashes a second of real time apart.
class FlashGate {
public:
    // True when a flash may fire now; it then counts as the last one.
    bool allow();

private:
    double last_ = -std::numeric_limits<double>::infinity();
};

// On a timer, a score or a meter: the object stays off screen while calm mode is on, however its
// scene shows it, and comes back when calm mode is turned off.
class CalmHidden : public zen::Behaviour {
public:
    void onEnable() override;
    // Shows or hides every marked object of the loaded scenes as calm mode says.
    static void refreshAll();
    void inspect(zen::Inspector& out) const override;

private:
    bool hiddenByCalm_ = false;
};

// Marks `object` as a timer, score or meter (adds CalmHidden); returns it for chaining.
zen::SceneObject& calmHidden(zen::SceneObject& object);

} // namespace shell
