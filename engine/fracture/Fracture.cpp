/*
 * Replaces a whole object with shards: each entry point finds the source's renderer, has the
 * geometry cut, fills in a spawn description, spawns every shard through the debris field and
 * finally hides the source. Errors are returned before the source is touched or a shard is
 * spawned, so a failed call leaves the object standing. Wall shards stay attached to the wall in
 * its local space, while pane and item shards become scene roots placed at the source's world
 * pose.
 */
#include "engine/fracture/Fracture.h"

#include "engine/core/SceneObject.h"
#include "engine/fracture/ConvexSplit.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>

#include <string>

namespace zen {

namespace {

// Checks the renderer and its mesh together, so the callers can dereference both without further
// tests. The pointer is borrowed from the source, which keeps owning the component.
Result<MeshRenderer*> sourceRenderer(SceneObject& source) {
    MeshRenderer* r = source.get<MeshRenderer>();
    if (!r || !r->mesh)
        return Error{"has no mesh renderer with a mesh to break", source.path()};
    return r;
}

// The source leaves the stage: its look and its own colliders (the shards take their place).
void retire(SceneObject& source, MeshRenderer& renderer) {
    renderer.setEnabled(false);
    for (Collider* c : source.getAll<Collider>())
        c->setEnabled(false);
}

// Fills in what all three kinds of break share and leaves position, rotation, parent and timing at
// their defaults for the caller to override. Layer 0 is a real choice: only a negative layer falls
// back to the source's.
ShardSpawn spawnOf(const SceneObject& source, const MeshRenderer& renderer, const ShatterDef& def) {
    ShardSpawn how;
    how.material = def.material ? def.material : renderer.material;
    how.layer = def.layer >= 0 ? def.layer : source.layer();
    how.mass = def.mass;
    how.name = source.name() + " shard";
    return how;
}

} // namespace

Result<std::vector<Ref<SceneObject>>> shatterWall(SceneObject& wall, const WallShatterDef& def,
                                                  DebrisField& field, RandomStream& rng) {
    auto renderer = sourceRenderer(wall);
    if (!renderer)
        return renderer.error();
    // The size is the local scale because the mesh is taken to be a unit box; abs lets a mirrored
    // wall break too. A parent's scale is left out, since the shards stay under the wall and still
    // inherit it.
    const vec3 size = glm::abs(wall.transform().localScale());
    if (size.x <= 0.f || size.y <= 0.f || size.z <= 0.f || def.sites < 1)
        return Error{"a wall of scale " + std::to_string(size.x) + " x " + std::to_string(size.y) + " x " +
                         std::to_string(size.z) + " with " + std::to_string(def.sites) +
                         " sites cannot break (expected a positive size and 1 or more sites)",
                     wall.path()};
    // The face is centred on the wall's origin: a wall 4 wide and 3 high spans -2..2 by -1.5..1.5.
    // Sites, bounds and cells all use these coordinates.
    const glm::vec2 half(0.5f * size.x, 0.5f * size.y);
    const Polygon2 bounds = rectanglePolygon(-half, half);
    std::vector<glm::vec2> sites = randomSites(rng, def.sites, -half, half);
    if (Status relaxed = lloydRelax(sites, bounds, def.relaxPasses); !relaxed)
        return relaxed.error();
    auto cells = voronoiCells(sites, bounds);
    if (!cells)
        return cells.error();

    // Position and rotation keep their defaults, because the cells are already laid out in the
    // wall's local space and each shard's centre alone places it.
    ShardSpawn how = spawnOf(wall, **renderer, def);
    how.parent = &wall;
    how.kinematic = true;
    how.timed = false;
    std::vector<Ref<SceneObject>> out;
    out.reserve(cells->size());
    // A spawn that yields an empty Ref is left out, so the result may be shorter than the cell
    // list and its indices need not match the cells.
    for (const VoronoiCell& cell : cells.value())
        if (Ref<SceneObject> s = field.spawn(prismShard(cell.corners, size.z), how))
            out.push_back(s);
    // The cells were cut at full size, so the parent's scale must drop to one or it would stretch
    // them a second time: a wall 4 wide would show shards 4 times too wide.
    wall.transform().setLocalScale(vec3(1.f));
    retire(wall, **renderer);
    return out;
}

Result<std::vector<Ref<SceneObject>>> shatterPane(SceneObject& pane, int trianglesPerShard,
                                                  DebrisField& field, const ShatterDef& def) {
    auto renderer = sourceRenderer(pane);
    if (!renderer)
        return renderer.error();
    // These shards have no parent to inherit a scale from, and the spawn carries only position and
    // rotation, so the full world scale is baked into their vertices.
    const auto shards = splitTriangles(*(*renderer)->mesh, trianglesPerShard, pane.transform().lossyScale());
    ShardSpawn how = spawnOf(pane, **renderer, def);
    how.position = pane.transform().position();
    how.rotation = pane.transform().rotation();
    std::vector<Ref<SceneObject>> out;
    out.reserve(shards.size());
    for (const Shard& s : shards)
        if (Ref<SceneObject> o = field.spawn(s, how))
            out.push_back(o);
    retire(pane, **renderer);
    return out;
}

Result<std::vector<Ref<SceneObject>>> breakItem(SceneObject& item, int pieces, DebrisField& field,
                                                RandomStream& rng, const ShatterDef& def) {
    auto renderer = sourceRenderer(item);
    if (!renderer)
        return renderer.error();
    // As with a pane, the world scale goes into the cut pieces themselves. The stream decides the
    // cuts, so its state on entry affects the outcome.
    const auto shards = breakConvex(*(*renderer)->mesh, pieces, rng, item.transform().lossyScale());
    ShardSpawn how = spawnOf(item, **renderer, def);
    how.position = item.transform().position();
    how.rotation = item.transform().rotation();
    std::vector<Ref<SceneObject>> out;
    out.reserve(shards.size());
    for (const Shard& s : shards)
        if (Ref<SceneObject> o = field.spawn(s, how))
            out.push_back(o);
    retire(item, **renderer);
    return out;
}

} // namespace zen
