#include "engine/paint/MeshRaycast.h"

#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace zen;

TEST(MeshRaycast, FindsTheTriangleAndItsTextureCoordinate) {
    auto sphere = primitives::sphere(1.f);
    const struct {
        const char* name;
        glm::mat4 model;
        Ray ray;
        bool twoSided;
        bool hits;
        float distance;
        glm::vec2 uv;
    } cases[] = {
        // Straight in from the front: the point (0, 0, -1), a quarter turn short of u = 1, halfway up.
        {"front", glm::mat4(1.f), {{0, 0, -5}, {0, 0, 1}}, false, true, 4.f, {0.75f, 0.5f}},
        // Moved and doubled: the same place on the sphere, further along the ray.
        {"placed",
         glm::scale(glm::translate(glm::mat4(1.f), {3, 0, 0}), glm::vec3(2.f)),
         {{3, 0, -5}, {0, 0, 1}},
         false,
         true,
         3.f,
         {0.75f, 0.5f}},
        {"from the top", glm::mat4(1.f), {{0.01f, 5, 0.01f}, {0, -1, 0}}, false, true, 4.f, {-1.f, 1.f}},
        {"past it", glm::mat4(1.f), {{2, 0, -5}, {0, 0, 1}}, false, false, 0.f, {}},
        {"pointing away", glm::mat4(1.f), {{0, 0, -5}, {0, 0, -1}}, false, false, 0.f, {}},
        // From inside only back faces are met: none unless both sides count.
        {"inside", glm::mat4(1.f), {{0, 0, 0}, {0, 0, 1}}, false, false, 0.f, {}},
        {"inside, two-sided", glm::mat4(1.f), {{0, 0, 0}, {0, 0, 1}}, true, true, 1.f, {0.25f, 0.5f}},
    };
    for (const auto& c : cases) {
        const auto hit = raycastMesh(*sphere, c.model, c.ray, 100.f, c.twoSided);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit)
            continue;
        EXPECT_NEAR(hit->distance, c.distance, 0.02f) << c.name;
        EXPECT_LT(glm::length(hit->point - c.ray.getPoint(hit->distance)), 1e-4f) << c.name;
        ASSERT_GE(hit->triangle, 0);
        ASSERT_LT(size_t(hit->triangle), sphere->triangleCount());
        EXPECT_NEAR(hit->barycentric.x + hit->barycentric.y + hit->barycentric.z, 1.f, 1e-5f);
        if (!c.twoSided) { // a front face, met against its normal
            EXPECT_LT(glm::dot(hit->normal, c.ray.direction), 0.f) << c.name;
        }
        if (c.uv.x >= 0.f) {
            EXPECT_NEAR(hit->uv.x, c.uv.x, 0.01f) << c.name;
        }
        EXPECT_NEAR(hit->uv.y, c.uv.y, 0.02f) << c.name;
    }
    // Nothing within reach: no hit.
    EXPECT_FALSE(raycastMesh(*sphere, glm::mat4(1.f), {{0, 0, -5}, {0, 0, 1}}, 3.9f));
}
