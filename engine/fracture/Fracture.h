// Breaking scene objects: a wall into Voronoi prisms, a pane into runs of its triangles, an item into
// convex pieces. Each takes the source's mesh renderer out of sight, switches its own colliders off
// and spawns the shards through a DebrisField, which times and caps them.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/fracture/DebrisField.h"

#include <memory>
#include <vector>

namespace zen {

struct ShatterDef {
    std::shared_ptr<Material> material; // null: the source renderer's material
    int layer = -1;                     // -1: the source's layer
    float mass = 0.1f;                  // of each shard
};

struct WallShatterDef : ShatterDef {
    int sites = 5;
    int relaxPasses = 1;
};

// The wall is a unit box scaled to its size (w, h, d); its face is cut into the Voronoi cells of
// `sites` random sites. The shards become its kinematic, untimed children, standing where it stood,
// and its scale becomes one (DebrisField::expire starts their clocks once they are knocked loose).
[[nodiscard]] Result<std::vector<Ref<SceneObject>>> shatterWall(SceneObject& wall, const WallShatterDef& def,
                                                                DebrisField& field, RandomStream& rng);

// Runs of `trianglesPerShard` of the pane's triangles fly as shards, all of the pane, timed by the field.
[[nodiscard]] Result<std::vector<Ref<SceneObject>>>
shatterPane(SceneObject& pane, int trianglesPerShard, DebrisField& field, const ShatterDef& def = {});

// A closed convex item cut into `pieces` capped pieces, timed by the field.
[[nodiscard]] Result<std::vector<Ref<SceneObject>>>
breakItem(SceneObject& item, int pieces, DebrisField& field, RandomStream& rng, const ShatterDef& def = {});

} // namespace zen
