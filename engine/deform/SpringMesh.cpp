/*
 * Runs one independent spring per vertex over three arrays of equal length, which reset and settle
 * size together. applyPressure changes velocities only, so a push first shows in the positions at
 * the next step.
 */
#include "engine/deform/SpringMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

SpringMesh::SpringMesh(const std::vector<glm::vec3>& rest) {
    reset(rest);
}

void SpringMesh::reset(const std::vector<glm::vec3>& rest) {
    rest_ = rest;
    settle();
}

void SpringMesh::settle() {
    positions_ = rest_;
    velocities_.assign(rest_.size(), glm::vec3(0.f));
}

void SpringMesh::step(float dt, float bounciness, float stiffness) {
    // Stiffness 5 at dt 0.02 keeps 0.9 of the velocity; without the clamp a product above 1 would
    // reverse it.
    const float keep = std::max(1.f - stiffness * dt, 0.f);
    const float pull = bounciness * dt;
    const size_t n = rest_.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& p = positions_[i];
        glm::vec3& v = velocities_[i];
        p += v * dt;
        v -= (p - rest_[i]) * pull;
        v *= keep;
    }
}

void SpringMesh::applyPressure(glm::vec3 point, float pressure, float dt) {
    const size_t n = rest_.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 d = positions_[i] - point;
        const float s = glm::dot(d, d);
        const float dist = std::sqrt(s);
        if (dist <= 0.00001f)
            continue;
        const float attenuated = pressure / (4.f * s + 1.f);
        // Dividing by dist makes d a unit direction. Pressure 10 at distance 0.5 adds a speed of 5
        // dt.
        velocities_[i] += d * (attenuated * dt / dist);
    }
}

// Zero alone does not mean rest, as a vertex can pass its rest place at speed; largestSpeed tells
// the two apart.
float SpringMesh::largestDisplacement() const {
    float m = 0.f;
    for (size_t i = 0; i < rest_.size(); ++i)
        m = std::max(m, glm::length(positions_[i] - rest_[i]));
    return m;
}

float SpringMesh::largestSpeed() const {
    float m = 0.f;
    for (const glm::vec3& v : velocities_)
        m = std::max(m, glm::length(v));
    return m;
}

} // namespace zen
