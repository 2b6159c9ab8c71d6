/*
 * Checks the pieces that walls and panes break into by measuring their geometry instead of
 * comparing with stored meshes. Wall tests scatter sites, relax them, cut Voronoi cells and
 * extrude each cell into a prism; pane tests build a cracked pane and split its triangles into
 * groups. Both then walk the index buffers and compare areas, positions and facing with the source
 * shape. Fixed seeds make a failure repeat.
 */
#include "engine/fracture/Shard.h"

#include "engine/fracture/PaneMesh.h"
#include "tests/engine/fracture/MeshChecks.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zen;
using zen::test::openEdge;

// Cells with different corner counts come from three seeds, so the counts below are formulas in n,
// not constants.
TEST(PrismShard, EveryCellGivesAClosedPrismOfTheWallsDepth) {
    const float depth = 0.3f;
    const Polygon2 wall = rectanglePolygon({-2.f, -1.5f}, {2.f, 1.5f});
    for (uint64_t seed : {1u, 2u, 3u}) {
        RandomStream rng(seed);
        auto sites = randomSites(rng, 8, {-2.f, -1.5f}, {2.f, 1.5f});
        ASSERT_TRUE(lloydRelax(sites, wall, 1).ok());
        const auto cells = voronoiCells(sites, wall).value();
        for (const VoronoiCell& cell : cells) {
            const Shard s = prismShard(cell.corners, depth);
            const Mesh& m = *s.mesh;
            const size_t n = cell.corners.size();
            ASSERT_TRUE(m.valid());
            // Two caps of n - 2 triangles and n side quads of two triangles each give 2(n - 2) +
            // 2n = 4n - 4. A four-cornered cell gives 12.
            EXPECT_EQ(m.triangleCount(), 4 * n - 4);
            EXPECT_EQ(openEdge(m), "") << "seed " << seed << " cell " << cell.site;
            // Outward winding makes the enclosed volume positive and equal to area x depth.
            EXPECT_NEAR(meshVolume(m), polygonArea(cell.corners) * depth, 1e-4f);
            // One cap at each face of the wall, not both at the same one.
            int front = 0, back = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                                c = m.positions[m.indices[t + 2]];
                // Side triangles span both depths, so only triangles lying flat at one z go on to
                // be counted as caps.
                if (std::fabs(a.z - b.z) + std::fabs(b.z - c.z) > 1e-6f)
                    continue;
                const float nz = glm::cross(b - a, c - a).z;
                // A cap counts only if it faces out of the prism: towards -z at -depth/2 and
                // towards +z at +depth/2.
                if (std::fabs(a.z + depth / 2) < 1e-6f && nz < 0.f)
                    ++front;
                if (std::fabs(a.z - depth / 2) < 1e-6f && nz > 0.f)
                    ++back;
            }
            EXPECT_EQ(front, int(n) - 2);
            EXPECT_EQ(back, int(n) - 2);
            // Centred on the shard; centre plus vertices lands on the cell's corners.
            EXPECT_NEAR(s.center.x, polygonCentroid(cell.corners).x, 1e-5f);
            // The hull holds each cell corner twice, once at each face.
            EXPECT_EQ(s.hull.size(), 2 * n);
            for (glm::vec3 h : s.hull) {
                // Hull points are relative to the shard's centre, so the centre is added back
                // before looking for the matching cell corner.
                const glm::vec2 back2 = glm::vec2(h) + glm::vec2(s.center);
                const bool corner = std::any_of(cell.corners.begin(), cell.corners.end(),
                                                [&](glm::vec2 q) { return glm::length(q - back2) < 1e-5f; });
                EXPECT_TRUE(corner);
                EXPECT_NEAR(std::fabs(h.z), depth / 2, 1e-6f);
            }
        }
    }
}

TEST(SplitTriangles, A96TrianglePaneGivesTrianglesOverNoOfPiecesShards) {
    RandomStream rng(5);
    const auto pane = crackFanPane(rng, {2.f, 3.f}, {0.2f, -0.3f}, 32, 2);
    ASSERT_EQ(pane->triangleCount(), 96u);
    const struct {
        int noOfPieces;
        // The shard count is 96 / noOfPieces rounded up: 5 gives 19 full shards and one of a
        // single triangle, 20 in all. A group larger than the pane gives one shard, and zero or a
        // negative number acts as 1.
        size_t shards;
    } cases[] = {{1, 96}, {2, 48}, {3, 32}, {4, 24}, {5, 20}, {96, 1}, {500, 1}, {0, 96}, {-4, 96}};
    for (const auto& c : cases) {
        const auto shards = splitTriangles(*pane, c.noOfPieces);
        ASSERT_EQ(shards.size(), c.shards) << "NoOfPieces " << c.noOfPieces;
        // All of the pane flies: its area comes back whole, each triangle lit on both sides.
        float front = 0.f, back = 0.f;
        for (const Shard& s : shards) {
            const Mesh& m = *s.mesh;
            ASSERT_TRUE(m.valid());
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                                d = m.positions[m.indices[t + 2]];
                // The cross product is twice the triangle's area long, hence the 0.5 below, and
                // the sign of its z tells which side the triangle faces.
                const glm::vec3 n = glm::cross(b - a, d - a);
                (n.z < 0.f ? front : back) += 0.5f * glm::length(n);
                EXPECT_GT(glm::dot(n, m.normals[m.indices[t]]), 0.f) << "normals follow each side";
            }
        }
        // The pane is 2 x 3, so each side must add up to 6 however it is grouped.
        EXPECT_NEAR(front, 6.f, 1e-3f) << "NoOfPieces " << c.noOfPieces;
        EXPECT_NEAR(back, 6.f, 1e-3f) << "NoOfPieces " << c.noOfPieces;
    }
}

TEST(SplitTriangles, ShardsSitWhereTheirTrianglesWereAndScaleWithThePane) {
    RandomStream rng(9);
    const auto pane = crackFanPane(rng, {1.f, 1.f}, {0.f, 0.f}, 16, 3);
    EXPECT_EQ(pane->triangleCount(), 80u);
    const glm::vec3 scale(2.f, 3.f, 1.f);
    const auto shards = splitTriangles(*pane, 2, scale, 0.02f);
    ASSERT_EQ(shards.size(), 40u);
    for (size_t i = 0; i < shards.size(); ++i) {
        const Mesh& m = *shards[i].mesh;
        for (int k = 0; k < 3; ++k) { // the first front triangle is the pane's triangle 2i
            // A shard takes two triangles, or six indices, so shard 3 starts at index 18. The
            // scale is applied to the source because the shard's vertices and centre are already
            // scaled.
            const glm::vec3 source = pane->positions[pane->indices[6 * i + k]] * scale;
            EXPECT_LT(glm::length(m.positions[k] + shards[i].center - source), 1e-5f) << "shard " << i;
        }
        float thick = 0.f;
        for (glm::vec3 h : shards[i].hull)
            thick = std::max(thick, std::fabs(h.z));
        // Hull points lie about the centre, so a thickness of 0.02 reaches 0.01 to either side.
        EXPECT_NEAR(thick, 0.01f, 1e-5f) << "the collider has the thickness asked for";
    }
    Mesh broken = *pane;
    // The extra index makes the count 241, no multiple of three, and points past the vertices.
    // Such a mesh gives no shards at all, not the ones before the bad index.
    broken.indices.push_back(9999);
    EXPECT_TRUE(splitTriangles(broken, 2).empty());
}
