#include "engine/deform/NormalSolver.h"

#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zen;

namespace {

// A sphere with a dent pressed into it around +z, as a finger leaves it.
std::shared_ptr<Mesh> dentedSphere() {
    auto m = primitives::sphere(1.f);
    for (glm::vec3& p : m->positions) {
        const float d = glm::length(p - glm::vec3(0, 0, 1));
        if (d < 0.6f)
            p *= 1.f - 0.25f * (1.f - d / 0.6f);
    }
    return m;
}

} // namespace

TEST(NormalSolver, ADentedSphereKeepsItsVerticesAndStaysSmoothAcrossItsSeam) {
    auto mesh = dentedSphere();
    const size_t vertices = mesh->vertexCount();
    const std::vector<uint32_t> indices = mesh->indices;
    NormalSolver::RecalculateNormals(*mesh, 60.f);
    ASSERT_EQ(mesh->vertexCount(), vertices);
    ASSERT_EQ(mesh->normals.size(), vertices);
    EXPECT_EQ(mesh->indices, indices);
    int checkedSeam = 0;
    for (size_t i = 0; i < vertices; ++i) {
        const glm::vec3 p = mesh->positions[i], n = mesh->normals[i];
        EXPECT_NEAR(glm::length(n), 1.f, 1e-4f) << "vertex " << i;
        // Away from the dent the surface is the sphere's: the normal is the position's direction.
        if (glm::length(p - glm::vec3(0, 0, 1)) > 0.9f && std::abs(p.y) < 0.97f) {
            EXPECT_GT(glm::dot(n, glm::normalize(p)), 0.995f) << "vertex " << i;
        }
        // Vertices sharing a place (the uv seam, the poles) share one normal.
        for (size_t j = i + 1; j < vertices; ++j)
            if (glm::length(mesh->positions[j] - p) < 1e-6f) {
                EXPECT_LT(glm::length(mesh->normals[j] - n), 1e-4f) << i << " and " << j;
                ++checkedSeam;
            }
    }
    EXPECT_GT(checkedSeam, 20);
    // Inside the dent's floor the normals turn towards the dent's axis, against the sphere's.
    size_t floor = 0;
    for (size_t i = 0; i < vertices; ++i)
        if (glm::length(mesh->positions[i] - glm::vec3(0, 0, 0.75f)) < 0.05f)
            floor = i;
    EXPECT_GT(mesh->normals[floor].z, 0.99f);
}

TEST(NormalSolver, CreasesSharperThanTheAngleStayHard) {
    const struct {
        float angle;
        bool smooth;
    } cases[] = {{60.f, false}, {89.f, false}, {91.f, true}, {180.f, true}};
    for (const auto& c : cases) {
        auto cube = primitives::cube(glm::vec3(2.f)); // each face has its own four vertices
        const size_t n = cube->vertexCount();
        NormalSolver::RecalculateNormals(*cube, c.angle);
        ASSERT_EQ(cube->vertexCount(), n);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = cube->positions[i], nrm = cube->normals[i];
            if (c.smooth) { // the three faces meeting at a corner blend: it leans out along all three axes
                const glm::vec3 out = nrm * glm::sign(p);
                EXPECT_GT(std::min({out.x, out.y, out.z}), 0.3f) << "angle " << c.angle << " vertex " << i;
            } else { // one axis only: the face's own normal
                const glm::vec3 a = glm::abs(nrm);
                EXPECT_NEAR(a.x + a.y + a.z, 1.f, 1e-5f) << "angle " << c.angle << " vertex " << i;
                EXPECT_GT(glm::dot(nrm, p), 0.f);
            }
        }
    }
}

TEST(NormalSolver, DegenerateTrianglesLeaveZeroAndAMismatchedMeshIsRegrouped) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2, 3, 4, 5}; // a line (no area) and a real triangle sharing two places
    NormalSolver solver(m);
    solver.solve(m, 60.f);
    ASSERT_EQ(m.normals.size(), 6u);
    EXPECT_EQ(m.normals[2], glm::vec3(0.f)) << "only the line, which has no area, touches it";
    for (int v : {0, 1, 3, 4, 5}) // the line adds nothing, and its ends take the triangle's normal
        EXPECT_NEAR(std::abs(m.normals[v].z), 1.f, 1e-6f) << v;

    // Grown after the groups were made: the solver regroups instead of reading past its tables.
    m.positions.push_back({0, 0, 1});
    m.indices.insert(m.indices.end(), {0, 4, 6});
    solver.solve(m, 60.f);
    EXPECT_EQ(m.normals.size(), 7u);
    EXPECT_TRUE(solver.fits(m));

    Mesh bad = m;
    bad.indices.push_back(99);
    const std::vector<glm::vec3> before = bad.normals;
    NormalSolver::RecalculateNormals(bad, 60.f);
    EXPECT_EQ(bad.normals, before) << "an invalid mesh is left as it is";
}
