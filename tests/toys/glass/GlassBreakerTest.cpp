// The glass breaker played with taps. A ball thrown at a pane breaks it into all its triangles with
// one crack, and later balls meet only the shards; a tap too high spends nothing; the tenth ball
// starts one change-over, even when it breaks a pane on its way, and a new set stands with ten
// balls; a catcher takes a pane for one point; two minutes of restless play leave the scene bounded.
#include "engine/fracture/DebrisField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/toys/glass/GlassRig.h"
#include "toys/glass/NoOfGlasses.h"
#include "toys/glass/RandomBallsActive.h"
#include "toys/glass/SphereBall.h"

namespace toys::glass::test {
namespace {

using namespace zen;

constexpr float kThrowZ = -8.f + RandomBallsActive::kThrowDepth;
constexpr float kDrop = 0.55f; // how far a ball falls on its way to the panes

class GlassBreaker : public GlassRig {
protected:
    void SetUp() override {
        GlassRig::SetUp();
        start("35.GlassBreaker");
        step(frames(1.2)); // the first set is up and the change-over effect gone
    }
    RandomBallsActive& game() { return the<RandomBallsActive>("GlassBreaker"); }
    NoOfGlasses& set() { return *game().Glass->get<NoOfGlasses>(); }
    // The lowest pane of the standing set, which every throw at it reaches before its frame.
    TriangleExplosion& lowPane() {
        TriangleExplosion* low = nullptr;
        for (Ref<TriangleExplosion>& p : set().TriangleExplosions)
            if (!low || p->transform().position().y < low->transform().position().y)
                low = p.get();
        return *low;
    }
    void throwAt(const TriangleExplosion& pane, double settle = 0.6) {
        const vec3 p = pane.transform().position();
        // The throw starts on the tap's ray; seen from the camera the pane lies further off.
        const vec3 cam = Camera::main()->transform().position();
        const float k = (kThrowZ - cam.z) / (p.z - cam.z);
        tapWorld({cam.x + (p.x - cam.x) * k, cam.y + (p.y - cam.y) * k + kDrop, kThrowZ}, frames(settle));
    }
    void throwUnderThePanes() { tapWorld({0.f, 1.2f, kThrowZ}, frames(0.6)); }
    std::string balls() { return text("Canvas/BallsCard/Count"); }
};

TEST_F(GlassBreaker, ABallBreaksAPaneIntoAllItsTrianglesOnceAndLaterBallsMeetOnlyShards) {
    TriangleExplosion& pane = lowPane();
    const size_t triangles = pane.object().get<MeshRenderer>()->mesh->triangleCount();
    const int cracks = plays("shatter");
    throwAt(pane);
    ASSERT_TRUE(pane.broken());
    EXPECT_EQ(pane.Triangles.size(), triangles) << "every triangle flies, not a couple of halves";
    EXPECT_GE(triangles, 40u);
    EXPECT_FALSE(pane.object().get<MeshRenderer>()->enabled());
    EXPECT_EQ(plays("shatter"), cracks + 1);
    EXPECT_EQ(balls(), "9");
    const bool counted = game().Counter == 1 || game().changingOver();
    EXPECT_TRUE(counted);

    if (!game().changingOver()) {
        const int counter = game().Counter;
        throwAt(pane); // through the hole: shards only
        EXPECT_EQ(game().Counter, counter);
        EXPECT_EQ(pane.Triangles.size(), triangles);
        EXPECT_EQ(plays("shatter"), cracks + 1);
    }
    // A second contact in the same step finds the pane broken.
    EXPECT_FALSE(pane.SplitMesh(false));
}

TEST_F(GlassBreaker, ATapTooHighThrowsNothingAndSpendsNoBall) {
    tapWorld({0.f, RandomBallsActive::kHighestThrow + 0.1f, kThrowZ});
    tapWorld({0.f, game().Area + 0.05f, kThrowZ});
    EXPECT_EQ(balls(), "10");
    EXPECT_TRUE(game().balls.empty());
}

TEST_F(GlassBreaker, TheTenthBallStartsOneChangeOverEvenIfItBreaksAPane) {
    const Ref<SceneObject> old = game().Glass;
    for (int i = 0; i < 9; ++i)
        throwUnderThePanes();
    ASSERT_EQ(balls(), "1");
    EXPECT_EQ(game().Counter, 0) << "the low balls pass under every pane";
    TriangleExplosion& pane = lowPane();
    throwAt(pane, 0.0);
    EXPECT_TRUE(game().Stop) << "the change-over starts with the tenth throw";
    EXPECT_TRUE(game().changingOver());
    step(frames(0.5));
    EXPECT_TRUE(pane.broken()) << "the tenth ball still breaks the pane it meets";
    step(frames(0.7));
    EXPECT_FALSE(old) << "the old set is cleared";
    EXPECT_EQ(balls(), "10");
    EXPECT_EQ(game().Glasses.size(), 1u);
    EXPECT_TRUE(game().balls.empty());
    EXPECT_EQ(game().Counter, 0);
    ASSERT_TRUE(game().Glass);
    step(frames(1.0));
    EXPECT_FALSE(game().Stop);
    throwUnderThePanes();
    EXPECT_EQ(balls(), "9");
}

// A catcher (scene data may place one where panes fall) takes the pane it meets and counts it once.
TEST_F(GlassBreaker, ACatcherTakesAPaneAndCountsItOnce) {
    TriangleExplosion& pane = lowPane();
    const Ref<SceneObject> caught(pane.object());
    const int need = set().NoOfGlass;
    SceneObject& catcher = run().engine().activeScene().spawn("Catcher");
    catcher.transform().setPosition(pane.transform().position() + vec3(0.f, 0.f, -0.3f));
    catcher.add<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    Rigidbody& body = catcher.add<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0.f, 0.f, 3.f});
    catcher.add<DestroyGlasses>();
    step(frames(0.5));
    EXPECT_FALSE(caught);
    if (need > 1)
        EXPECT_EQ(game().Counter, 1) << "one pane, one point";
    else
        EXPECT_TRUE(game().changingOver());
}

TEST_F(GlassBreaker, TwoMinutesOfRestlessPlayStayBounded) {
    const size_t before = liveObjects();
    monkey(35);
    const DebrisField& debris = the<DebrisField>("Debris");
    EXPECT_LE(debris.live(), static_cast<size_t>(debris.cap));
    step(frames(6.0)); // every shard's time is up
    EXPECT_EQ(debris.live(), 0u);
    // A set of any size and its ten balls at most.
    EXPECT_LE(liveObjects(), before + 40u);
}

} // namespace
} // namespace toys::glass::test
