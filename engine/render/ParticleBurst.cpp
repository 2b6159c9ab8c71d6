#include "engine/render/ParticleBurst.h"

#include "engine/core/SceneObject.h"

namespace zen {

ParticleSystem& makeBurst(ParticleSystem& ps, const BurstDef& def) {
    ps.looping = false;
    ps.playOnEnable = def.playOnEnable;
    ps.rateOverTime = 0.f;
    ps.bursts = {{0.f, def.count}};
    ps.duration = def.duration;
    ps.coneAngle = def.coneAngle;
    ps.shapeRadius = def.shapeRadius;
    ps.speed = def.speed;
    ps.lifetime = def.lifetime;
    ps.size = def.size;
    ps.endSizeScale = def.endSizeScale;
    ps.gravityModifier = def.gravityModifier;
    ps.startColor = def.startColor;
    ps.endColor = def.endColor;
    ps.maxParticles = def.maxParticles;
    return ps;
}

ParticleSystem& addBurst(SceneObject& object, const BurstDef& def) {
    ParticleSystem& ps = makeBurst(object.add<ParticleSystem>(), def);
    // Added to a live object it was enabled, and so started, before it knew to wait.
    if (!def.playOnEnable)
        ps.stop(true);
    return ps;
}

} // namespace zen
