// A glass pane authored for breaking: a crack fan of `spokes` rays from the impact point through
// `rings` jagged rings out to the pane's edge, spokes + 2 * spokes * (rings - 1) triangles, listed ring
// by ring from the impact out (the two triangles of a ring quad next to each other). Four of the
// spokes (at least four are made) end in the corners, so the fan covers the whole pane. Facing -z.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>

#include <memory>

namespace zen {

// `impact` is in the pane's xy, inside the `size` rectangle centred on the origin.
[[nodiscard]] std::shared_ptr<Mesh> crackFanPane(RandomStream& rng, glm::vec2 size,
                                                 glm::vec2 impact = {0.f, 0.f}, int spokes = 16,
                                                 int rings = 3);

} // namespace zen
