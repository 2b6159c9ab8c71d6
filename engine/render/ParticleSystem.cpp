/*
 * Simulates trails and particles on the CPU and turns them into camera-facing geometry. Both
 * follow the same path: onUpdate() advances the state by the frame's time step, and build() later
 * reads that state and writes a mesh for a given camera without changing it. A trail is a queue of
 * ageing points handed to buildRibbon(), while a particle becomes one quad. Colour and size are
 * worked out from age in build(), so changing those settings also affects what is already alive.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

// ---------------------------------------------------------------------------------------------------
// Trails

void TrailRenderer::advance(float dt) {
    for (Point& p : points_)
        p.age += dt;
    // New points go in at the back with age 0, so the oldest is at the front and checking that end
    // is enough.
    while (!points_.empty() && points_.front().age >= time)
        points_.pop_front();
    // Ageing comes before this test, so a trail that has stopped emitting still shrinks away.
    if (!emitting)
        return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, 0.f});
    else
        points_.back() = {here, 0.f}; // the head follows the object between laid points
}

void TrailRenderer::onUpdate() {
    advance(Time::deltaTime());
}

void TrailRenderer::build(const CameraBasis& camera, Mesh& out) const {
    std::vector<glm::vec3> p;
    std::vector<float> w;
    std::vector<glm::vec4> c;
    for (const Point& q : points_) {
        // With a lifetime of zero or less, the end values are used instead of dividing by it.
        const float t = time > 0.f ? glm::clamp(q.age / time, 0.f, 1.f) : 1.f; // 0 at the head
        p.push_back(q.position);
        w.push_back(glm::mix(startWidth, endWidth, t));
        c.push_back(glm::mix(startColor, endColor, t));
    }
    buildRibbon(p, w, c, camera.position, out);
}

void TrailRenderer::inspect(Inspector& out) const {
    out.field("points", static_cast<int>(points_.size()));
}

// ---------------------------------------------------------------------------------------------------
// Particles

std::shared_ptr<Texture> softDotTexture() {
    // Built on the first call and shared by everyone who asks, so a change to it shows wherever it
    // is used.
    static const std::shared_ptr<Texture> dot = [] {
        auto t = std::make_shared<Texture>();
        const int n = 32;
        t->data.width = t->data.height = n;
        t->data.rgba.resize(n * n * 4);
        t->repeat = false;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples texel centres, mapping 0..31 to -0.96875..0.96875 so the dot is
                // symmetric. Alpha is full up to radius 0.55 and zero from radius 1, which keeps
                // the corners transparent.
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                const float a = 1.f - glm::smoothstep(0.55f, 1.f, std::sqrt(dx * dx + dy * dy));
                uint8_t* p = &t->data.rgba[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
            }
        return t;
    }();
    return dot;
}

void ParticleSystem::onCreate() {
    // Each system its own stream, repeatable for a run seed and the object's place in the scene.
    random_ = Random::derive(("particles/" + object().path()).c_str());
    if (!texture)
        texture = softDotTexture();
}

void ParticleSystem::onEnable() {
    DynamicRenderer::onEnable();
    if (playOnEnable)
        play();
}

void ParticleSystem::onUpdate() {
    simulate(Time::deltaTime());
}

// Calling this while already playing changes nothing; after a stop the cycle starts again from
// zero, and particles still alive stay.
void ParticleSystem::play() {
    if (!playing_) {
        cycleTime_ = 0.f;
        rateCarry_ = 0.f;
    }
    playing_ = true;
}

// Without clearing, living particles go on moving and ageing until their lifetimes end.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles)
        particles_.clear();
}

// Can be called whether or not the system is playing. Requests beyond maxParticles are dropped,
// not queued.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i)
        spawn();
}

void ParticleSystem::spawn() {
    // A direction inside the cone about +z, uniform over the cap's area.
    const float maxAngle = glm::radians(glm::clamp(coneAngle, 0.f, 180.f));
    // Equal steps in the cosine cover equal areas of the sphere, where equal steps in the angle
    // would crowd the axis. For a 60 degree cone, a random value of 0.5 gives 1 - 0.5 * 0.5 =
    // 0.75, about 41 degrees.
    const float cosT = 1.f - random_.value() * (1.f - std::cos(maxAngle));
    const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    const float phi = random_.range(0.f, 2.f * kPi);
    glm::vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    // The square root spreads starting points evenly over the disc: a value of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(random_.value());
    const float a = random_.range(0.f, 2.f * kPi);
    glm::vec3 pos(r * std::cos(a), r * std::sin(a), 0.f);
    // World-space particles are converted once, here, and then no longer follow the object; local
    // ones are transformed in build() and move with it.
    if (worldSpace) {
        pos = transform().transformPoint(pos);
        dir = transform().transformDirection(dir);
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * random_.range(speed.x, speed.y);
    p.age = 0.f;
    // build() divides age by lifetime, so it must never be zero.
    p.lifetime = std::max(1e-3f, random_.range(lifetime.x, lifetime.y));
    p.size = random_.range(size.x, size.y);
    particles_.push_back(p);
}

// Existing particles move and expire before new ones are emitted, so new ones start at age 0 and
// can use the room just freed under maxParticles. A step of zero or less changes nothing.
void ParticleSystem::simulate(float dt) {
    if (dt <= 0.f)
        return;
    const glm::vec3 g = gravity * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_)
        return;
    // Bursts whose time falls inside this step fire, also across a cycle's wrap.
    const float from = cycleTime_, to = cycleTime_ + dt;
    for (const ParticleBurst& b : bursts) {
        // The start is included and the end is not, so a burst on the border between two steps
        // fires in only one of them.
        const bool inThisCycle = b.time >= from && b.time < to;
        // With a duration of 5, a step from 4.9 to 5.1 also fires bursts set before 0.1 in the
        // next cycle.
        const bool nextCycle = looping && duration > 0.f && to > duration && b.time < to - duration;
        if (inThisCycle || nextCycle)
            emit(b.count);
    }
    // Keeps the fraction between steps: 10 per second at 0.016 s adds 0.16 each time, so the
    // seventh step reaches 1.12, emits one and carries 0.12. Without it, low rates would emit
    // nothing.
    rateCarry_ += rateOverTime * dt;
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= n;
    emit(n);
    cycleTime_ = to;
    if (duration > 0.f && cycleTime_ >= duration) {
        // The remainder is kept so that looping does not drift: 5.1 becomes 0.1, just where the
        // burst test above left off. A duration of zero or less never ends.
        if (looping)
            cycleTime_ = std::fmod(cycleTime_, duration);
        else
            playing_ = false;
    }
}

void ParticleSystem::build(const CameraBasis& camera, Mesh& out) const {
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.indices.clear();
    const glm::vec3 normal = -camera.forward;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * glm::mix(1.f, endSizeScale, t);
        const glm::vec4 c = glm::mix(startColor, endColor, t);
        const glm::vec3 centre = worldSpace ? p.position : transform().transformPoint(p.position);
        const uint32_t base = static_cast<uint32_t>(out.positions.size());
        const glm::vec3 r = camera.right * half, u = camera.up * half;
        out.positions.insert(out.positions.end(),
                             {centre - r - u, centre + r - u, centre + r + u, centre - r + u});
        out.uvs.insert(out.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            out.normals.push_back(normal);
            out.colors.push_back(c);
        }
        // Both triangles run clockwise as the camera sees them, matching Mesh's front-face rule.
        // The third particle has base 8 and gives 8, 10, 9 and 8, 11, 10.
        out.indices.insert(out.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    out.markChanged();
}

void ParticleSystem::inspect(Inspector& out) const {
    out.field("particles", particleCount());
    out.field("playing", playing_);
}

} // namespace zen
