// The balloon meshes: each inflation target blows the empty balloon up to exactly its full shape,
// and the pump's handle target moves the handle alone.
#include "toys/tactile/BalloonShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace toys::tactile {
namespace {

TEST(BalloonShapes, EachInflationTargetReachesItsFullBalloon) {
    auto inflatable = inflatableBalloonMesh(16);
    std::string why;
    ASSERT_TRUE(inflatable->valid(&why)) << why;
    ASSERT_EQ(inflatable->morphTargets.size(), size_t(kBalloonShapes));
    for (int i = 0; i < kBalloonShapes; ++i) {
        auto full = balloonMesh(i, 16);
        std::vector<float> weights(kBalloonShapes, 0.f);
        weights[size_t(i)] = 1.f;
        std::vector<zen::vec3> positions, normals;
        inflatable->applyMorph(weights, positions, normals);
        ASSERT_EQ(positions.size(), full->positions.size()) << i;
        float worst = 0.f;
        for (size_t v = 0; v < positions.size(); ++v)
            worst = std::max(worst, glm::length(positions[v] - full->positions[v]));
        EXPECT_LT(worst, 1e-5f) << "shape " << i;
        // Empty, the balloon is a small sack well inside every full shape.
        EXPECT_LT(inflatable->bounds().size().y, full->bounds().size().y * 0.5f) << i;
    }
}

TEST(BalloonShapes, ThePumpHandleTargetMovesOnlyTheHandle) {
    auto pump = pumpMesh();
    ASSERT_EQ(pump->morphTargets.size(), 1u);
    const auto& deltas = pump->morphTargets[0].positionDeltas;
    ASSERT_EQ(deltas.size(), pump->positions.size());
    for (size_t v = 0; v < deltas.size(); ++v) {
        const float y = pump->positions[v].y;
        if (y > kPumpBarrelHeight + 0.2f) { // the rod and handle above the cap
            EXPECT_FLOAT_EQ(deltas[v].y, -kPumpTravel) << v;
        } else if (y < kPumpBarrelHeight - 1.6f) { // the barrel below the rod's lowest point
            EXPECT_FLOAT_EQ(deltas[v].y, 0.f) << v;
        }
    }
}

TEST(BalloonShapes, ShapeValuesMapOntoMorphWeights) {
    const struct {
        float value, weight;
    } cases[] = {{-0.07f, 0.f}, {0.f, 0.f}, {35.f, 0.5f}, {70.f, 1.f}, {100.f, 100.f / 70.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(shapeWeight(c.value), c.weight) << c.value;
}

} // namespace
} // namespace toys::tactile
