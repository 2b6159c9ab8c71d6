// ParticleBurst: a particle system that throws one burst and stops (a puff, a pop, a spark),
// described by one struct whose defaults already make a valid small burst.
//
//     zen::addBurst(balloon, {.count = 26, .speed = {0.8f, 1.6f}, .playOnEnable = false});
#pragma once

#include "engine/render/ParticleSystem.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zen {

class SceneObject;

struct BurstDef {
    int count = 20;
    float duration = 1.f; // how long the system counts as playing
    float coneAngle = 180.f;
    float shapeRadius = 0.f;
    glm::vec2 speed{1.f, 2.f};
    glm::vec2 lifetime{0.5f, 1.f};
    glm::vec2 size{0.1f, 0.2f};
    float endSizeScale = 1.f;
    float gravityModifier = 0.f;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f, 1.f, 1.f, 0.f};
    int maxParticles = 1000; // the system's own default: enough for any burst
    // A template instantiated where it bursts plays on enable; a kept one waits for play().
    bool playOnEnable = true;
};

// Sets `ps` up as one burst; leaves its other settings alone.
ParticleSystem& makeBurst(ParticleSystem& ps, const BurstDef& def);
// Adds a ParticleSystem set up as one burst to `object`.
ParticleSystem& addBurst(SceneObject& object, const BurstDef& def);

} // namespace zen
