#include "engine/deform/SoftMesh.h"

#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace zen;

namespace {

constexpr float kDt = 0.02f; // the fixed step
constexpr float kBounciness = 80.f, kStiffness = 3.f;

struct Pressed {
    SoftMesh soft{primitives::sphere(1.f)};
    glm::vec3 press{0.f, 0.f, 1.f}; // on the surface, where a ray from a camera in front hits
    size_t vertices = soft.mesh()->vertexCount();

    // A finger held for `frames` frames: the pressure each frame, the springs each fixed step.
    void hold(int frames, float pressure) {
        for (int i = 0; i < frames; ++i) {
            soft.springs.applyPressure(press, pressure, kDt);
            soft.step(kDt, kBounciness, kStiffness);
        }
    }
};

} // namespace

TEST(SoftMesh, APressMovesTheNearVerticesFarMoreThanTheFarOnesAndKeepsTheMesh) {
    Pressed body;
    const Bounds rest = body.soft.mesh()->bounds();
    body.hold(20, 15.f);
    const Mesh& mesh = *body.soft.mesh();
    ASSERT_EQ(mesh.vertexCount(), body.vertices);
    ASSERT_EQ(mesh.normals.size(), body.vertices);
    float near = 0.f, far = 0.f;
    int nearCount = 0, farCount = 0;
    for (size_t i = 0; i < body.vertices; ++i) {
        const float d = glm::length(body.soft.springs.rest()[i] - body.press);
        const float moved = glm::length(mesh.positions[i] - body.soft.springs.rest()[i]);
        if (d < 0.5f) {
            near += moved;
            ++nearCount;
        } else if (d > 1.5f) {
            far += moved;
            ++farCount;
        }
    }
    ASSERT_GT(nearCount, 5);
    ASSERT_GT(farCount, 50);
    near /= nearCount;
    far /= farCount;
    EXPECT_GT(near, 0.01f);
    EXPECT_GT(near, 5.f * far) << "near " << near << " far " << far;
    // The vertices pushed off the sphere grow its box: the bounds follow the vertices.
    const Bounds pushed = mesh.bounds();
    EXPECT_GT(pushed.size().x + pushed.size().y, rest.size().x + rest.size().y + 1e-3f);
}

TEST(SoftMesh, LetGoItWobblesBackAndSettles) {
    Pressed body;
    body.hold(10, 40.f);
    // The vertex pushed furthest, and the way it was pushed.
    size_t probe = 0;
    for (size_t i = 0; i < body.vertices; ++i)
        if (glm::length(body.soft.springs.displacement(i)) >
            glm::length(body.soft.springs.displacement(probe)))
            probe = i;
    const glm::vec3 pushed = glm::normalize(body.soft.springs.displacement(probe));
    bool overshot = false;
    int steps = 0;
    for (; steps < 1000 && (steps < 10 || body.soft.springs.largestDisplacement() >= 1e-3f); ++steps) {
        body.soft.step(kDt, kBounciness, kStiffness);
        if (glm::dot(body.soft.springs.displacement(probe), pushed) < -1e-3f)
            overshot = true;
        ASSERT_EQ(body.soft.mesh()->vertexCount(), body.vertices);
    }
    EXPECT_TRUE(overshot) << "the displacement never changed sign: no wobble";
    EXPECT_LT(body.soft.springs.largestDisplacement(), 1e-3f) << "still moving after " << steps << " steps";
    EXPECT_LT(steps, 400) << "a wobble should settle within a few seconds";
}

TEST(SpringMesh, EdgeCasesOfThePressAndTheDamping) {
    // A vertex exactly at the press point has no direction to go and gets no push.
    SpringMesh springs({{0, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}});
    springs.applyPressure({0, 0, 0}, 10.f, 0.1f);
    EXPECT_EQ(springs.velocities()[0], glm::vec3(0.f));
    EXPECT_NEAR(springs.velocities()[1].x, 10.f / 5.f * 0.1f, 1e-6f); // d = 1: a fifth
    EXPECT_NEAR(springs.velocities()[2].y, 10.f / 2.f * 0.1f, 1e-6f); // d = 0.5: half
    springs.applyPressure({0, 0, 0}, -10.f, 0.1f);                    // a pull undoes a push
    EXPECT_NEAR(glm::length(springs.velocities()[1]), 0.f, 1e-6f);

    // Damping of a whole step or more: the velocity is gone after every step, so nothing overshoots.
    for (float stiffness : {1.f / kDt, 2.f / kDt}) {
        SpringMesh s({{0, 0, 0}});
        s.applyPressure({-0.5f, 0, 0}, 50.f, kDt);
        s.step(kDt, kBounciness, stiffness);
        EXPECT_EQ(s.velocities()[0], glm::vec3(0.f));
        const float moved = s.displacement(0).x;
        EXPECT_GT(moved, 0.f);
        for (int i = 0; i < 50; ++i)
            s.step(kDt, kBounciness, stiffness);
        EXPECT_EQ(s.displacement(0).x, moved) << "still: it stays where the one step left it";
    }
}
