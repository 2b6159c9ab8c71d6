/*
 * Registers both throwing toys by catalogue index with their scene builders, each without
 * multi-touch.
 */
#include "toys/throw/ThrowScenes.h"

#include "shell/kit/Toy.h"

namespace toys::throwing {

void registerThrowScenes() {
    kit::registerToy(kBottleFlipIndex, buildBottleFlip, {.multiTouch = false});
    kit::registerToy(kBasketballIndex, buildBasketball, {.multiTouch = false});
}

} // namespace toys::throwing
