#include "toys/music/PlayPianoBarSound.h"

#include <algorithm>

namespace toys::music {

bool PlayPianoBarSound::strikeAt(zen::vec3 point) {
    const float front = transform().position().z - 0.5f * length; // the player's edge faces -z
    const float along = std::clamp((point.z - front) / length, 0.f, 1.f);
    return strike(1.f - 0.6f * along);
}

} // namespace toys::music
