// ReadCube: six 3x3 grids of rays fixed outside the faces; reading them fills CubeState's face lists
// with the stickers they hit and repaints the colour map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeMap.h"
#include "games/cube/CubeState.h"

#include <vector>

namespace games::cube {

inline constexpr int kStickerLayer = 8;

class ReadCube : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> tUp, tDown, tLeft, tRight, tBack, tFront;
    std::vector<zen::Ref<zen::SceneObject>> frontRays, backRays, upRays, downRays, leftRays, rightRays;
    int layerMask = 1 << kStickerLayer;
    zen::Ref<CubeState> cubeState;
    zen::Ref<CubeMap> cubeMap;

    void ReadState();
    [[nodiscard]] Side ReadFace(const std::vector<zen::Ref<zen::SceneObject>>& rayStarts,
                                zen::SceneObject* rayTransform) const;

    void onStart() override;

private:
    std::vector<zen::Ref<zen::SceneObject>> BuildRays(zen::SceneObject* rayTransform, zen::vec3 direction);
};

} // namespace games::cube
