#include "toys/workshop/WorkshopScenes.h"

#include "shell/kit/Toy.h"

namespace toys::workshop {

void registerWorkshopScenes() {
    // The board's controller switches multi-touch off itself; the zipper's tab is pulled by one finger.
    kit::registerToy(kScrewDriverIndex, buildScrewDriver);
    kit::registerToy(kScrewPlacerIndex, buildScrewPlacer);
    kit::registerToy(kNutsIndex, buildNuts);
    kit::registerToy(kZipperIndex, buildZipper, {.multiTouch = false});
}

} // namespace toys::workshop
