/*
 * Registers the build functions of the spinner, fan and dial scenes; only the dial is registered
 * with multi-touch on.
 */
#include "toys/tactile/SpinnerScenes.h"

#include "shell/kit/Toy.h"

namespace toys::tactile {

void registerSpinnerScenes() {
    kit::registerToy(kFidgetSpinnerIndex, buildFidgetSpinner);
    kit::registerToy(kFansIndex, buildFans);
    kit::registerToy(kTouchDialIndex, buildTouchDial, {.multiTouch = true}); // one notch per finger
}

} // namespace toys::tactile
