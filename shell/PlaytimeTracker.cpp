/*
 * Adds up frame time while tracking is on, shows the total on the label and stores it on pause.
 */
#include "shell/PlaytimeTracker.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "shell/PrefKeys.h"

#include <cstdio>

namespace shell {

std::string PlaytimeTracker::FormatTime(float seconds) {
    // Fractions are cut off and anything not above zero becomes 0: 3725.9 gives 3725, shown as
    // "01:02:05".
    const long total = seconds > 0.f ? static_cast<long>(seconds) : 0;
    const long hours = total / 3600, minutes = (total % 3600) / 60, secs = total % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, secs);
    return text;
}

void PlaytimeTracker::onUpdate() {
    if (isTracking)
        totalPlaytime += zen::Time::deltaTime();
    if (label)
        label->text = "Total Playtime: " + FormatTime(totalPlaytime);
}

void PlaytimeTracker::onApplicationPause(bool paused) {
    if (!paused) {
        isTracking = true;
        return;
    }
    // Tracking stops before the total is stored, so updates during the pause add nothing to it.
    isTracking = false;
    zen::Prefs::current().setFloat(keys::TotalPlaytime, totalPlaytime);
    zen::Prefs::current().save();
}

void PlaytimeTracker::inspect(zen::Inspector& out) const {
    out.field("totalPlaytime", totalPlaytime);
    out.field("isTracking", isTracking);
}

} // namespace shell
