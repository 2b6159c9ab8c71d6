/*
 * Breaks a pane once by swapping its drawn mesh for loose shards. SplitMesh silences the
 * colliders, cuts the mesh into triangles, spawns them through the debris field with a push, and
 * hides the pane. The pane object itself stays, holding the shard list until DesTroyParticles
 * clears it.
 */
#include "toys/glass/TriangleExplosion.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/Shard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "toys/glass/GlassScenes.h"

#include <algorithm>

namespace toys::glass {

using namespace zen;

namespace {
// The leading triangles of `pane`, `count` of them, as a mesh of their own.
Mesh leading(const Mesh& pane, size_t count) {
    Mesh m = pane;
    // Only the index list is cut; the vertices stay, so the remaining indices still fit. The
    // minimum keeps resize from growing the list with zeros, which would add false triangles.
    m.indices.resize(std::min(pane.indices.size(), count * 3));
    return m;
}
} // namespace

bool TriangleExplosion::SplitMesh(bool) {
    if (broken_)
        return false;
    broken_ = true;
    if (BreakSound)
        BreakSound->play();
    // Later balls fly through the hole, while the frame bars are objects of their own and stay
    // solid.
    for (Collider* c : object().getAll<Collider>())
        c->setEnabled(false);
    MeshRenderer* renderer = object().get<MeshRenderer>();
    // Looked up on the first break and then kept. An object named "Debris" must carry a
    // DebrisField, as the result is used unchecked.
    if (!field)
        if (SceneObject* f = object().scene().find("Debris"))
            field = Ref<DebrisField>(*f->get<DebrisField>());
    if (renderer && renderer->mesh && field) {
        // A divisor below one would fly nothing or divide by zero; one flies the whole pane.
        const size_t pieces = static_cast<size_t>(std::max(1, NoOfPieces));
        // Whole-number division: 48 triangles with NoOfPieces at 5 give 9 shards.
        const Mesh part = leading(*renderer->mesh, renderer->mesh->triangleCount() / pieces);
        const vec3 at = transform().position();
        ShardSpawn how{.position = at,
                       .rotation = transform().rotation(),
                       .material = renderer->material,
                       .name = "Triangle",
                       .layer = kParticleLayer,
                       .mass = 0.05f};
        int i = 0;
        for (const Shard& s : splitTriangles(part, 1, transform().lossyScale())) {
            how.name = "Triangle " + std::to_string(i++);
            Ref<SceneObject> o = field->spawn(s, how);
            if (!o)
                continue;
            if (Rigidbody* body = o->get<Rigidbody>()) {
                const vec3 centre = at + vec3(Random::range(-0.5f, 0.5f), Random::range(0.f, 0.5f),
                                              Random::range(-0.5f, 0.5f));
                // The push is per kilogram, so the light shards scatter at a throw's pace.
                body->addExplosionForce(static_cast<float>(Random::range(300, 500)) * how.mass, centre, 1.f);
            }
            Triangles.push_back(o);
        }
    }
    if (renderer)
        renderer->setEnabled(false);
    // True even if no shard could be spawned, so the break still counts.
    return true;
}

void TriangleExplosion::DesTroyParticles() {
    // The debris field may have retired some shards already, so empty entries are expected.
    for (Ref<SceneObject>& t : Triangles)
        if (t)
            t->destroy();
    Triangles.clear();
}

void TriangleExplosion::inspect(Inspector& out) const {
    out.field("NoOfPieces", NoOfPieces);
    out.field("broken", broken_);
    out.field("triangles", static_cast<int>(Triangles.size()));
}

} // namespace toys::glass
