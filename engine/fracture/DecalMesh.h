// Procedural decal shapes in the xy plane, facing -z like a quad: crack stars for glass, splats for
// things that burst on a wall. Each call draws a new shape from the stream.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace zen {

// `rays` jagged cracks from the centre, some forking, with a ring of cross cracks; `width` is the
// cracks' width at the centre.
[[nodiscard]] std::shared_ptr<Mesh> crackDecalMesh(RandomStream& rng, float radius = 0.5f, int rays = 9,
                                                   float width = 0.012f);
// A blob with `lobes` soft bulges and a few droplets around it.
[[nodiscard]] std::shared_ptr<Mesh> splatDecalMesh(RandomStream& rng, float radius = 0.5f, int lobes = 7);

} // namespace zen
