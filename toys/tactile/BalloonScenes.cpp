/*
 * Registers the two balloon scenes in the catalogue, pairing each index and name with its builder
 * function.
 */
#include "toys/tactile/BalloonScenes.h"

#include "engine/core/SceneCatalogue.h"

namespace toys::tactile {

void registerBalloonScenes() {
    zen::SceneCatalogue::registerScene(kBalloonPumpIndex, "22.BalloonPump", buildBalloonPump);
    zen::SceneCatalogue::registerScene(kBalloonWallIndex, "23.BalloonWall", buildBalloonWall);
}

} // namespace toys::tactile
