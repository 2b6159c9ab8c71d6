// The zipper played by hand: the tab pulled down and pushed back, unzips counted across reloads,
// and the bands read safely.
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "tests/toys/workshop/WorkshopRig.h"

#include <algorithm>
#include <cmath>

namespace toys::workshop::test {
namespace {

using namespace zen;

// Opens the zipper scene. The helpers look objects up by path on every call, so they keep working
// after an unzip has replaced the scene's objects.
class Zipper : public WorkshopRig {
protected:
    void SetUp() override {
        WorkshopRig::SetUp();
        start("59.Zipper");
    }
    SceneObject& tab() { return obj("Zipper/Zip"); }
    float tabY() { return tab().transform().localPosition().y; }
    // How far apart the tapes stand at their widest, as drawn.
    float opening() {
        const Mesh* l = obj("Zipper/ZipperLeft/Teeth").get<MeshRenderer>()->drawMesh();
        const Mesh* r = obj("Zipper/ZipperRight/Teeth").get<MeshRenderer>()->drawMesh();
        // Takes the outermost x of each tape in its mesh's own space: -0.8 on the left and 0.9 on
        // the right give 1.7. The tapes' own width is included, so a closed zipper need not read 0
        // and tests compare with a reading taken while closed.
        float minL = 0.f, maxR = 0.f;
        for (const vec3& p : l->positions)
            minL = std::min(minL, p.x);
        for (const vec3& p : r->positions)
            maxR = std::max(maxR, p.x);
        return maxR - minL;
    }
    std::string counter() { return obj("Canvas/CounterCard/Counter").get<Label>()->text; }
    // Pulls the tab with a finger from where it is to local y `to`, over `frames` frames; holds.
    void pullTo(float to, int frames) {
        const vec3 from = tab().transform().position();
        vec3 goal = from;
        // Applies a local difference to a world position: from -1.5 to -3 the goal lies 1.5 lower.
        // This holds as long as the tab's parents neither scale nor rotate y.
        goal.y += to - tabY();
        dragTo(screenOf(from), screenOf(goal), frames);
        hold(screenOf(goal), 30); // the body settles on the finger
    }
};

TEST_F(Zipper, PullingOpensItMoreTheFurtherTheTabGoesAndPushingClosesIt) {
    const float closed = opening();
    std::vector<float> seen;
    for (float y : {-1.5f, -3.f, -4.5f, -6.f, -7.5f}) {
        pullTo(y, 8);
        EXPECT_NEAR(tabY(), y, 0.05f);
        seen.push_back(opening());
    }
    EXPECT_GT(seen.front(), closed + 0.1f);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "deeper pull " << i;
    EXPECT_GT(plays("zip"), 0);
    // The finger has stayed down since the first pull. Each reading is compared with the one
    // before it, the first with the opening at -7.5.
    for (float y : {-5.f, -2.f}) {
        pullTo(y, 8);
        EXPECT_LT(opening(), seen.back());
        seen.push_back(opening());
    }
    EXPECT_LT(seen.back(), seen[seen.size() - 2]) << "pushing up closes it";
    lift(2);
    // The deepest pull stopped at -7.5, short of the bottom, so no unzip was counted.
    EXPECT_EQ(counter(), "0");
}

TEST_F(Zipper, TheTabStaysBetweenItsRestAndTheBottom) {
    pullTo(1.5f, 8);
    EXPECT_NEAR(tabY(), ZipAnimationController::kTop, 1e-3f);
    lift(2);
}

TEST_F(Zipper, ReachingTheBottomCountsOneUnzipAndClosesItAgain) {
    // Aims past the bottom so that the tab surely reaches it.
    pullTo(-10.5f, 20);
    lift(3);
    EXPECT_EQ(counter(), "1");
    EXPECT_NEAR(tabY(), ZipAnimationController::kTop, 1e-3f) << "a fresh zipper, closed";
    // The count is static and outlives the reload that closes the zipper; the rig sets it back to
    // 0 around each test.
    EXPECT_EQ(ZipAnimationController::count, 1);
    pullTo(-10.5f, 20);
    lift(3);
    EXPECT_EQ(counter(), "2");
    tap(onUi("Canvas/Reset"));
    EXPECT_EQ(counter(), "2") << "the label changes at the next load";
    // Reset took the count to 0 but left the label at 2. This unzip makes it 1, and the reload
    // shows that.
    pullTo(-10.5f, 20);
    lift(3);
    EXPECT_EQ(counter(), "1");
}

TEST_F(Zipper, AZeroSmoothFactorStillOpens) {
    const float closed = opening();
    the<ZipAnimationController>("Zipper").SmoothFactor = 0.f; // a scene that sets none
    pullTo(-4.f, 8);
    EXPECT_TRUE(std::isfinite(the<ZipAnimationController>("Zipper").Zipper));
    EXPECT_GT(opening(), closed + 0.3f);
    lift(2);
}

TEST(ZipBands, AreReadOnlyAsFarAsBothArraysGo) {
    ZipAnimationController zip;
    // Four limits but two changed values, so bands 0 and 1 can be read. -0.7 lies between -0.5 and
    // -1 and gives 1; -1.5 and -2.5 would fall in bands 2 and 3, past the shorter array, and give
    // -1.
    zip.zipperValues = {-0.5f, -1.f, -2.f, -3.f};
    zip.changedValues = {0.4f, 0.5f};
    const struct {
        float a;
        int band;
    } cases[] = {{-0.3f, 0}, {-0.7f, 1}, {-1.5f, -1}, {-2.5f, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(zip.bandOf(c.a), c.band) << c.a;
    zip.changedValues.clear();
    EXPECT_EQ(zip.bandOf(-0.3f), -1);
}

} // namespace
} // namespace toys::workshop::test
