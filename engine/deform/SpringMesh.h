// SpringMesh: every vertex of a mesh is a damped spring tied to its rest place, stepped on the CPU.
// A press pushes the vertices near a point away from it; let go, they wobble back and settle.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace zen {

class SpringMesh {
public:
    SpringMesh() = default;
    // Rest places in the body's local space; every vertex starts there, still.
    explicit SpringMesh(const std::vector<glm::vec3>& rest);
    void reset(const std::vector<glm::vec3>& rest);
    // Back to rest, still, keeping the rest places.
    void settle();

    // One step of dt seconds, vertex by vertex: position += velocity dt; velocity -= (position - rest)
    // bounciness dt, from the position just moved; velocity *= max(1 - stiffness dt, 0). So
    // bounciness is the spring constant and stiffness the damping per second: with stiffness dt >= 1
    // the velocities are zeroed every step and nothing wobbles.
    void step(float dt, float bounciness, float stiffness);
    // Pushes every vertex away from `point` (local space) by pressure / (4 d^2 + 1) dt, d the distance:
    // the push halves at 0.5 units. A vertex exactly at the point gets no push (it has no direction).
    void applyPressure(glm::vec3 point, float pressure, float dt);

    [[nodiscard]] size_t size() const { return rest_.size(); }
    [[nodiscard]] const std::vector<glm::vec3>& rest() const { return rest_; }
    [[nodiscard]] const std::vector<glm::vec3>& positions() const { return positions_; }
    [[nodiscard]] const std::vector<glm::vec3>& velocities() const { return velocities_; }
    // Present minus rest position.
    [[nodiscard]] glm::vec3 displacement(size_t vertex) const { return positions_[vertex] - rest_[vertex]; }
    [[nodiscard]] float largestDisplacement() const;
    [[nodiscard]] float largestSpeed() const;

private:
    std::vector<glm::vec3> rest_, positions_, velocities_;
};

} // namespace zen
