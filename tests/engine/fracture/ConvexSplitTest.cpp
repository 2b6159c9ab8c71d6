/*
 * Cuts convex meshes with planes and checks the pieces by what must hold for any cut: no open
 * edges, and volumes that add up to the whole. Single cuts come first, then planes that give no
 * cut, then repeated breaking into a set number of shards. The random stream is seeded in each
 * case, so a failing run can be repeated.
 */
#include "engine/fracture/ConvexSplit.h"

#include "engine/render/Primitives.h"
#include "tests/engine/fracture/MeshChecks.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace zen;
using zen::test::openEdge;

TEST(SplitConvex, HalvesAreClosedAndShareTheVolume) {
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 point, normal;
    } cases[] = {
        {"cube through the middle", primitives::cube(glm::vec3(1.f)), {0, 0, 0}, {0, 1, 0}},
        {"cube on a slant", primitives::cube(glm::vec3(2.f, 1.f, 1.f)), {0.2f, 0.1f, 0}, {1, 2, 0.5f}},
        {"cube through two corners", primitives::cube(glm::vec3(1.f)), {0, 0, 0}, {1, 1, 0}},
        {"sphere off centre", primitives::sphere(0.5f), {0.1f, 0.2f, -0.1f}, {0.3f, -1, 0.7f}},
    };
    for (const auto& c : cases) {
        // The input must be closed and have positive volume, or the same checks on the halves
        // would prove nothing about the cut.
        ASSERT_EQ(openEdge(*c.mesh), "") << c.name << " before the cut";
        const float whole = meshVolume(*c.mesh);
        ASSERT_GT(whole, 0.f) << c.name;
        const ConvexHalves h = splitConvex(*c.mesh, c.point, c.normal, {0.5f, 0.5f});
        ASSERT_FALSE(h.below.indices.empty()) << c.name;
        ASSERT_FALSE(h.above.indices.empty()) << c.name;
        EXPECT_EQ(openEdge(h.below), "") << c.name << " below";
        EXPECT_EQ(openEdge(h.above), "") << c.name << " above";
        EXPECT_NEAR(meshVolume(h.below) + meshVolume(h.above), whole, 1e-4f * whole + 1e-6f) << c.name;
        // The case normals are not unit length: (1, 2, 0.5) is about 2.29 long. Normalised, the
        // dot product below is a distance and 1e-5 means the same in every case.
        const glm::vec3 n = glm::normalize(c.normal);
        // Below is the side the normal points away from. Vertices made by the cut lie on the plane
        // itself, so both halves need the small tolerance.
        for (glm::vec3 p : h.below.positions)
            EXPECT_LE(glm::dot(p - c.point, n), 1e-5f) << c.name;
        for (glm::vec3 p : h.above.positions)
            EXPECT_GE(glm::dot(p - c.point, n), -1e-5f) << c.name;
    }
}

TEST(SplitConvex, APlaneThatMissesKeepsTheMeshWholeOnOneSide) {
    const auto cube = primitives::cube(glm::vec3(1.f));
    // The cube reaches only y = 0.5 and the plane lies at y = 5, so everything is on the lower
    // side.
    const ConvexHalves h = splitConvex(*cube, {0, 5, 0}, {0, 1, 0});
    EXPECT_TRUE(h.above.indices.empty());
    EXPECT_NEAR(meshVolume(h.below), 1.f, 1e-5f);
    const ConvexHalves zero = splitConvex(*cube, {0, 0, 0}, {0, 0, 0}); // rejected with a warning
    EXPECT_NEAR(meshVolume(zero.below), 1.f, 1e-5f);
    EXPECT_TRUE(zero.above.indices.empty());
}

TEST(BreakConvex, GivesTheAskedPiecesEachClosedAndTogetherWhole) {
    const auto cube = primitives::cube(glm::vec3(1.f));
    for (int pieces : {1, 2, 6, 12}) {
        RandomStream rng{uint64_t(pieces)};
        const glm::vec3 scale(2.f, 1.f, 1.f);
        const auto shards = breakConvex(*cube, pieces, rng, scale);
        ASSERT_EQ(int(shards.size()), pieces);
        float sum = 0.f;
        for (const Shard& s : shards) {
            EXPECT_EQ(openEdge(*s.mesh), "") << pieces << " pieces";
            // Four points are the fewest that can enclose a volume, so a smaller hull could not
            // serve as a solid.
            EXPECT_GE(s.hull.size(), 4u);
            sum += meshVolume(*s.mesh);
        }
        // The unit cube is stretched by (2, 1, 1), so the total is 2, not 1: the scale has to be
        // in the shard meshes already.
        EXPECT_NEAR(sum, 2.f, 2e-3f) << pieces << " pieces";
    }
    RandomStream a(3), b(4);
    const auto one = breakConvex(*cube, 4, a), other = breakConvex(*cube, 4, b);
    EXPECT_NE(one[0].center, other[0].center) << "other seeds, other cuts";
}
