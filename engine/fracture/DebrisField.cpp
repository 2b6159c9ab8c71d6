/*
 * Spawns shards as physics objects that can fade out after a slightly random time. spawn() builds
 * the object and registers it in pieces_, which carries the cap, and expire() gives an existing
 * shard a time to go. Both take their jitter from rng_, so onCreate() has to run first.
 */
#include "engine/fracture/DebrisField.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fracture/TimedFade.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace zen {

namespace {

// Hull colliders are padded by a 5 mm margin, so shards cut flush would start out overlapping their
// neighbours: each pair then costs a penetration solve and the pile jumps apart. Pulling every point
// in by a little more than the margin lets them start just touching.
constexpr float kHullInset = 0.006f;

std::vector<vec3> insetHull(const std::vector<vec3>& hull) {
    vec3 mid(0.f);
    for (vec3 p : hull)
        mid += p;
    mid /= float(std::max<size_t>(hull.size(), 1));
    std::vector<vec3> out;
    out.reserve(hull.size());
    for (vec3 p : hull) {
        // Moves along the line to the mean: a point 0.1 m out is scaled by 0.94 and ends at 0.094
        // m. Points within 12 mm stay put, which also avoids dividing by zero.
        const vec3 d = p - mid;
        const float len = glm::length(d);
        out.push_back(len > 2.f * kHullInset ? mid + d * (1.f - kHullInset / len) : p);
    }
    return out;
}

} // namespace

void DebrisField::onCreate() {
    rng_ = Random::derive("debris");
}

float DebrisField::jittered(float seconds) {
    // With window 2 and a draw of 0.25, 3 s becomes 2.5 s; short times stop at 0.
    return std::max(seconds + window * (rng_.value() - 0.5f), 0.f);
}

Ref<SceneObject> DebrisField::spawn(const Shard& shard, const ShardSpawn& how) {
    if (!shard.mesh || shard.mesh->indices.empty())
        return {};
    // Set on each spawn so a changed cap takes effect; a negative one would turn huge as size_t.
    pieces_.setCap(size_t(std::max(cap, 1)));
    SceneObject& o = how.parent ? how.parent->spawnChild(how.name) : object().scene().spawn(how.name);
    o.setLayer(how.layer);
    // In the parent's space when there is one, otherwise in the world's.
    const vec3 at = how.position + how.rotation * shard.center;
    if (how.parent) {
        o.transform().setLocalPosition(at);
        o.transform().setLocalRotation(how.rotation);
    } else {
        o.transform().setPositionAndRotation(at, how.rotation);
    }
    auto& renderer = o.add<MeshRenderer>();
    renderer.set(shard.mesh, how.material);
    o.add<MeshCollider>().setPoints(insetHull(shard.hull));
    auto& body = o.add<Rigidbody>();
    body.setMass(how.mass);
    body.setIsKinematic(how.kinematic);
    if (how.timed) {
        auto& fade = o.add<TimedFade>();
        fade.lifetime = jittered(lifetime);
        fade.fadeTime = fadeTime;
    }
    pieces_.add(Ref<SceneObject>(o));
    return Ref<SceneObject>(o);
}

void DebrisField::expire(SceneObject& shard, float seconds) {
    const float in = jittered(seconds);
    if (auto* fade = shard.get<TimedFade>()) {
        fade->expireWithin(in);
        return;
    }
    auto& fade = shard.add<TimedFade>();
    fade.lifetime = in;
    // A fadeTime of 1 s with 0.4 s left is cut to 0.4.
    fade.fadeTime = std::min(fadeTime, in);
}

void DebrisField::inspect(Inspector& out) const {
    out.field("live", pieces_.live());
    out.field("cap", cap);
}

} // namespace zen
