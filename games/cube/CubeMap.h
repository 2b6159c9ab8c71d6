// CubeMap: the flat colour map of the six faces, repainted after every reading.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/cube/CubeState.h"

#include <optional>

namespace games::cube {

class CubeMap : public zen::Behaviour {
public:
    zen::Ref<CubeState> cubeState;
    // Each panel holds nine image children in ray order.
    zen::Ref<zen::SceneObject> up, down, left, right, front, back;

    void Set();
    void UpdateMap(const Side& face, zen::SceneObject* side);

    // The map colour of a face letter; empty for any other letter.
    [[nodiscard]] static std::optional<zen::vec4> colourOf(char letter);
};

} // namespace games::cube
