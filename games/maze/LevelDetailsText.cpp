/*
 * Stamps the clock in Util::startingTime when the scene starts and, while Util::type is 1,
 * rewrites the label each frame with the time since then.
 */
#include "games/maze/LevelDetailsText.h"

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "games/maze/Util.h"

#include <cmath>
#include <cstdio>

namespace games::maze {

std::string elapsedText(double seconds) {
    // The negated test also catches NaN, which must not reach the casts below. 65.25 gives "1 : 5
    // . 250" and 3600 gives "60 : 0 . 000".
    if (!(seconds > 0.0))
        seconds = 0.0;
    const auto minutes = static_cast<long long>(seconds / 60.0);
    const auto secs = static_cast<int>(std::fmod(seconds, 60.0));
    // Milliseconds of the elapsed time, always three digits.
    const auto ms = static_cast<int>(std::fmod(seconds * 1000.0, 1000.0));
    char text[64];
    std::snprintf(text, sizeof text, "%lld : %d . %03d", minutes, secs, ms);
    return text;
}

void LevelDetailsText::onStart() {
    Util::startingTime = zen::Time::time();
}

void LevelDetailsText::onUpdate() {
    if (Util::type == 1 && levelDetailsText)
        levelDetailsText->text = elapsedText(zen::Time::time() - Util::startingTime);
}

} // namespace games::maze
