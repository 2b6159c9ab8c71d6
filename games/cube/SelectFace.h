// SelectFace: a press on a sticker picks up that face's layer and hands it to the layer's centre
// piece to follow the drag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeState.h"
#include "games/cube/ReadCube.h"

namespace games::cube {

class RotateCube;

class SelectFace : public zen::Behaviour {
public:
    zen::Ref<CubeState> cubeState;
    zen::Ref<ReadCube> readCube;
    zen::Ref<RotateCube> rotateCube; // a press while the whole cube swings is ignored
    int layerMask = 1 << kStickerLayer;

    // A press at this screen point: true when it started a drag turn.
    bool pressAt(zen::vec2 screen);

    void onStart() override;
    void onUpdate() override;
};

} // namespace games::cube
