// The target throw played with taps. A ball thrown at the stack knocks cans off it; a tap too high
// throws nothing; taps within the half-second cool-down throw one ball; the reset button clears the
// balls and stands a fresh stack, and two minutes of restless play leave the scene bounded.
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/toys/glass/GlassRig.h"
#include "toys/glass/BallThrow.h"

#include <vector>

namespace toys::glass::test {
namespace {

using namespace zen;

constexpr float kThrowZ = -10.f + BallThrow::kThrowDepth;
constexpr vec2 kResetButton{360.f, 198.f};

class TargetThrow : public GlassRig {
protected:
    void SetUp() override {
        GlassRig::SetUp();
        start("36.TargetThrow");
        step(frames(1.0)); // the stack settles
    }
    BallThrow& toy() { return the<BallThrow>("TargetThrow"); }
    std::vector<vec3> cans() {
        std::vector<vec3> out;
        SceneObject& stack = *toy().InstantiateContainer;
        for (size_t i = 0; i < stack.childCount(); ++i)
            out.push_back(stack.child(i).transform().position());
        return out;
    }
    // Cans more than a can's radius from where they stood.
    static int moved(const std::vector<vec3>& before, const std::vector<vec3>& after) {
        int n = 0;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            n += glm::length(after[i] - before[i]) > 0.3f;
        return n;
    }
    // Aimed at the bottom row (the ball falls about 0.8 on its way).
    void throwAtStack() { tapWorld({0.f, 2.8f, kThrowZ}, frames(0.6)); }
};

TEST_F(TargetThrow, ABallThrownAtTheStackKnocksCansDown) {
    const std::vector<vec3> standing = cans();
    ASSERT_EQ(standing.size(), 10u);
    throwAtStack();
    step(frames(1.5));
    EXPECT_EQ(toy().Balls.size(), 1u);
    EXPECT_GE(moved(standing, cans()), 2) << "the hit cans fall";
    EXPECT_GE(plays("whoosh"), 1);
}

TEST_F(TargetThrow, ATapTooHighOrWithinTheCoolDownThrowsNothing) {
    tapWorld({0.f, BallThrow::kHighestThrow + 0.2f, kThrowZ}, frames(0.6));
    EXPECT_TRUE(toy().Balls.empty());
    tapWorld({0.f, 2.8f, kThrowZ});
    tapWorld({0.5f, 2.8f, kThrowZ});
    EXPECT_EQ(toy().Balls.size(), 1u) << "the second tap came within 0.5 s";
    step(frames(0.5));
    tapWorld({0.5f, 2.8f, kThrowZ});
    EXPECT_EQ(toy().Balls.size(), 2u);
}

TEST_F(TargetThrow, TheResetButtonClearsTheBallsAndStandsAFreshStack) {
    const std::vector<vec3> standing = cans();
    throwAtStack();
    step(frames(1.5));
    ASSERT_GE(moved(standing, cans()), 2);
    const Ref<SceneObject> old = toy().InstantiateContainer;
    tap(kResetButton);
    EXPECT_TRUE(toy().rebuilding());
    EXPECT_FALSE(toy().ResetBtn->interactable);
    tap(kResetButton); // a second press while it rebuilds does nothing more
    step(frames(2.3));
    EXPECT_FALSE(old);
    EXPECT_TRUE(toy().Balls.empty());
    EXPECT_TRUE(toy().ResetBtn->interactable);
    EXPECT_EQ(moved(standing, cans()), 0);
    const Scene& scene = run().engine().activeScene();
    int stacks = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        stacks += scene.root(i).name() == "Targets";
    EXPECT_EQ(stacks, 1);
}

TEST_F(TargetThrow, TwoMinutesOfRestlessPlayStayBounded) {
    const size_t before = liveObjects();
    monkey(36);
    EXPECT_LE(toy().Balls.size(), BallThrow::kMostBalls);
    EXPECT_LE(liveObjects(), before + BallThrow::kMostBalls + 2);
}

} // namespace
} // namespace toys::glass::test
