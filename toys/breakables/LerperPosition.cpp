/*
 * Places a ball on the straight line between two markers once Lerp is set, as CollectItems does.
 * The end marker comes from the spawner in InstantiateBalls::instance, so that one must hold the
 * markers of all colours.
 */
#include "toys/breakables/LerperPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "toys/breakables/InstantiateBalls.h"

#include <algorithm>

namespace toys::breakables {

using namespace zen;

void LerperPosition::onStart() {
    if (InstantiateBalls* spawner = InstantiateBalls::instance) {
        // The first flag set wins; with none, -1 keeps endMarker as it was.
        const int colour = Yellow ? 0 : Green ? 1 : Blue ? 2 : Red ? 3 : -1;
        if (colour >= 0)
            endMarker = spawner->EndMarker[static_cast<size_t>(colour)];
    }
    // The clock for onUpdate starts here, with the ball, and the clamp there holds it at the end
    // marker once the journey time is over.
    startTime = static_cast<float>(Time::time());
    if (startMarker && endMarker)
        journeyLength = glm::distance(startMarker->transform().position(), endMarker->transform().position());
}

void LerperPosition::onUpdate() {
    if (!Lerp || !startMarker || !endMarker)
        return;
    const vec3 start = startMarker->transform().position();
    const vec3 end = endMarker->transform().position();
    // Markers on one spot make no journey: the ball is there at once instead of dividing by zero.
    const float t =
        journeyLength > 1e-6f
            ? std::clamp((static_cast<float>(Time::time()) - startTime) * speed / journeyLength, 0.f, 1.f)
            : 1.f;
    transform().setPosition(start + (end - start) * t);
}

void LerperPosition::inspect(Inspector& out) const {
    out.field("Lerp", Lerp);
    out.field("journeyLength", journeyLength);
}

} // namespace toys::breakables
