/*
 * Ties each music toy's index to the function that builds its scene and to the touch and screen
 * options it needs; only the piano asks for landscape.
 */
#include "toys/music/MusicScenes.h"

#include "shell/kit/Toy.h"

namespace toys::music {

void registerMusicScenes() {
    kit::registerToy(kPianoIndex, buildPiano, {.landscape = true, .multiTouch = true});
    kit::registerToy(kXylophoneIndex, buildXylophone, {.multiTouch = true});
    kit::registerToy(kDrumSetIndex, buildDrumSet, {.multiTouch = true});
    kit::registerToy(kWoodWindsIndex, buildWoodWinds, {.multiTouch = true});
    kit::registerToy(kTelephoneIndex, buildTelephone);
    kit::registerToy(kKeyBoardIndex, buildKeyBoard, {.multiTouch = false});
}

} // namespace toys::music
