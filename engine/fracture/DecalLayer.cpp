/*
 * Turns a hit point and its normal into a spawned object with a renderer and a fade timer, then
 * hands it to the piece cap, which evicts the oldest decal once the count is full. A null mesh or
 * an unusable normal returns an empty Ref before anything is spawned.
 */
#include "engine/fracture/DecalLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/TimedFade.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

Ref<SceneObject> DecalLayer::stamp(std::shared_ptr<Mesh> decal, vec3 point, vec3 normal, float size,
                                   float spinDegrees, std::shared_ptr<Material> override) {
    if (!decal)
        return {};
    if (!std::isfinite(glm::dot(normal, normal)) || glm::dot(normal, normal) < 1e-12f) {
        ZEN_LOG_WARN("fracture", "%s: a decal with no surface normal rejected", object().path().c_str());
        return {};
    }
    // The public cap can change between stamps, so it is passed on each time; max stops a negative
    // value wrapping to a huge size_t.
    decals_.setCap(size_t(std::max(cap, 1)));
    const vec3 n = glm::normalize(normal);
    SceneObject& o = object().scene().spawn("Decal");
    o.setLayer(object().layer());
    // Within about 18 degrees of vertical the normal is nearly parallel to +y, which would leave
    // the roll about it ill-defined, so +z takes over as up.
    const vec3 up = std::fabs(n.y) > 0.95f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    const quat facing = lookRotation(-n, up) * angleAxis(spinDegrees, vec3(0, 0, 1));
    o.transform().setPositionAndRotation(point + n * lift, facing);
    o.transform().setLocalScale(vec3(size));
    auto& r = o.add<MeshRenderer>();
    r.set(std::move(decal), override ? std::move(override) : material);
    r.castShadows = false;
    auto& fade = o.add<TimedFade>();
    fade.lifetime = lifetime;
    fade.fadeTime = fadeTime;
    decals_.add(Ref<SceneObject>(o));
    return Ref<SceneObject>(o);
}

void DecalLayer::inspect(Inspector& out) const {
    out.field("live", decals_.live());
    out.field("cap", cap);
}

} // namespace zen
