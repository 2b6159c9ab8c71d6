/*
 * Ties each toy's build function to its index and name in the catalogue; the number in a name
 * repeats its index constant.
 */
#include "toys/tactile/SpinnerScenes.h"

#include "engine/core/SceneCatalogue.h"

namespace toys::tactile {

void registerSpinnerScenes() {
    zen::SceneCatalogue::registerScene(kFidgetSpinnerIndex, "19.FidgetSpinner", buildFidgetSpinner);
    zen::SceneCatalogue::registerScene(kFansIndex, "20.Fans", buildFans);
    zen::SceneCatalogue::registerScene(kTouchDialIndex, "21.TouchDial", buildTouchDial);
}

} // namespace toys::tactile
