// The stone drop played with a finger: each lift below the drop line drops one stone at the spawn
// point that splashes into the water, at most one per 0.2 s; a lift above the line drops nothing
// but still spaces the next; stones clack once each against each other; the 39th stone starts over.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "tests/toys/desk/DeskRig.h"
#include "toys/desk/StoneInstantiates.h"
#include "toys/desk/StoneSounds.h"

namespace toys::desk::test {
namespace {

using namespace zen;

class StoneDrop : public DeskRig {
protected:
    void SetUp() override {
        DeskRig::SetUp();
        start("60.StoneDrop");
        step(frames(0.25)); // releases are spaced from the scene's start too
    }
    static constexpr vec2 kBelow{360.f, 640.f};
    std::string count() { return text("Canvas/StonesUI/CountCard/Count"); }
    int stones() { return countOf<StoneSounds>(); }
    float heightAt(vec2 screen) { return Camera::main()->screenToWorldPoint(vec3(screen, 15.f)).y; }
};

TEST_F(StoneDrop, AStoneDroppedFallsIntoTheWaterWithASplash) {
    ASSERT_TRUE(shown("Canvas/StonesUI/Tutorial"));
    ASSERT_LT(heightAt(kBelow), 3.5f);
    tapAt(kBelow, frames(1.5));
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(count(), "1");
    EXPECT_FALSE(shown("Canvas/StonesUI/Tutorial"));
    EXPECT_EQ(plays("splash", "Water"), 1) << "it broke the surface once";
    SceneObject* stone = nullptr;
    Scene& scene = run().engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).get<StoneSounds>())
            stone = &scene.root(i);
    ASSERT_NE(stone, nullptr);
    EXPECT_LT(stone->transform().position().y, 0.f) << "it lies in the water";
    EXPECT_GT(stone->transform().position().y, -3.7f) << "on the sand, not through it";
}

TEST_F(StoneDrop, ReleasesAreSpacedAndOnlyThoseBelowTheLineDrop) {
    tapAt(kBelow, 0);
    tapAt(kBelow, 0); // 0.05 s after the first
    step(frames(0.3));
    EXPECT_EQ(stones(), 1) << "two releases within 0.2 s drop one stone";
    vec2 above{40.f, 1000.f}; // beside the tabs, under the shell's buttons
    while (heightAt(above) < 3.5f && above.y < 1150.f)
        above.y += 10.f;
    ASSERT_GE(heightAt(above), 3.5f);
    tapAt(above, 0);
    EXPECT_EQ(stones(), 1) << "a release above the line drops nothing";
    tapAt(kBelow, 0);
    EXPECT_EQ(stones(), 1) << "but it restarted the spacing";
    step(frames(0.25));
    tapAt(kBelow, 0);
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(count(), "2");
}

TEST_F(StoneDrop, StonesClackOnceEachAndOnlyAgainstStones) {
    for (int i = 0; i < 10; ++i)
        tapAt({180.f + 36.f * static_cast<float>(i), 640.f}, frames(0.25));
    step(frames(2.0));
    int clacked = 0;
    Scene& scene = run().engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (const StoneSounds* s = scene.root(i).get<StoneSounds>())
            clacked += s->played;
    EXPECT_GT(clacked, 0) << "ten stones in a small tank meet";
    EXPECT_EQ(plays("thud"), clacked) << "one clack per stone that touched another, and never a second";
    EXPECT_EQ(plays("splash", "Water"), 10);
}

TEST_F(StoneDrop, TheThirtyNinthStoneStartsTheTankOver) {
    for (int i = 0; i < 38; ++i)
        tapAt({200.f + 8.f * static_cast<float>(i), 640.f}, 12);
    EXPECT_EQ(count(), "38");
    EXPECT_EQ(stones(), 38);
    tapAt(kBelow, 1);
    EXPECT_EQ(stones(), 0) << "the scene reloaded with the 39th drop";
    EXPECT_EQ(count(), "0");
    step(frames(0.25));
    tapAt(kBelow, 1);
    EXPECT_EQ(count(), "1");
}

TEST_F(StoneDrop, KindsAreDrawnOverTheShorterOfTheTwoLists) {
    StoneInstantiates& toy = the<StoneInstantiates>("Stones");
    toy.Stones.resize(2); // four kinds shown, two templates
    std::vector<std::string> warnings;
    const int listener = Log::addListener([&](const LogLine& l) {
        if (l.level == LogLevel::Warn && l.channel == "desk")
            warnings.push_back(l.text);
    });
    for (int i = 0; i < 12; ++i)
        tapAt(kBelow, 12);
    Log::removeListener(listener);
    EXPECT_EQ(stones(), 12) << "every drop found a template";
    EXPECT_FALSE(warnings.empty());
}

} // namespace
} // namespace toys::desk::test
