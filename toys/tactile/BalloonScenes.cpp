/*
 * Hands the shell kit both balloon scene builders, keyed by their catalogue indices.
 */
#include "toys/tactile/BalloonScenes.h"

#include "shell/kit/Toy.h"

namespace toys::tactile {

void registerBalloonScenes() {
    kit::registerToy(kBalloonPumpIndex, buildBalloonPump);
    kit::registerToy(kBalloonWallIndex, buildBalloonWall, {.multiTouch = false}); // one finger bursts
}

} // namespace toys::tactile
