/*
 * Stops each sound source in its list, skipping empty references.
 */
#include "toys/music/StopPionoSound.h"

namespace toys::music {

void StopPionoSound::stopAll() {
    for (const zen::Ref<zen::AudioSource>& s : Stopall)
        if (s)
            s->stop();
}

} // namespace toys::music
