// The diamond crusher played with a finger: each lift drops a gem onto the tray; the crush button
// comes with the fifth; the press comes down on what lies under it and takes the whole pile 1.8 s
// after the tap, ignoring drops and second taps meanwhile; the count starts over.
#include "tests/toys/desk/DeskRig.h"
#include "toys/desk/DiamondSpawns.h"

#include <vector>

namespace toys::desk::test {
namespace {

using namespace zen;

class Crusher : public DeskRig {
protected:
    void SetUp() override {
        DeskRig::SetUp();
        start("60.StoneDrop");
        click("Tab_Diamonds");
        ASSERT_TRUE(shown("Diamonds"));
        ASSERT_FALSE(shown("Stones"));
        step(frames(0.25)); // releases are spaced from the scene's start too
    }
    static constexpr vec2 kTap{360.f, 640.f};
    std::string count() { return text("Canvas/DiamondsUI/CountCard/Count"); }
    std::vector<SceneObject*> gems() {
        std::vector<SceneObject*> out;
        Scene& scene = run().engine().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name().rfind("Gem", 0) == 0)
                out.push_back(&scene.root(i));
        return out;
    }
    void dropGems(int n) {
        for (int i = 0; i < n; ++i)
            tapAt({300.f + 30.f * static_cast<float>(i % 5), 640.f}, 14);
    }
};

TEST_F(Crusher, TheButtonComesWithTheFifthGem) {
    dropGems(4);
    EXPECT_EQ(count(), "4");
    EXPECT_FALSE(shown("Canvas/DiamondsUI/CrushButton"));
    dropGems(1);
    EXPECT_EQ(count(), "5");
    EXPECT_TRUE(shown("Canvas/DiamondsUI/CrushButton"));
    EXPECT_EQ(gems().size(), 5u);
}

TEST_F(Crusher, ThePressCrushesThePileUnderItAndTheCountStartsOver) {
    dropGems(6);
    step(frames(1.5));
    const SceneObject& head = *run().find("Diamonds/Crush/Head");
    for (SceneObject* g : gems()) { // the pile lies on the tray, under the press
        EXPECT_LT(std::abs(g->transform().position().x), 2.3f);
        EXPECT_LT(g->transform().position().y, -1.5f);
    }
    click("CrushButton", 3);
    ASSERT_TRUE(shown("Diamonds/Crush"));
    int since = 3;
    tapAt(kTap, 2);          // a drop while the press comes down
    click("CrushButton", 3); // and a second crush
    since += 4 + 3;
    EXPECT_EQ(gems().size(), 6u) << "nothing dropped during the crush";
    EXPECT_EQ(count(), "6");
    const int crunches = plays("crunch");
    while (!gems().empty() && since < frames(4.0)) {
        step();
        ++since;
    }
    EXPECT_TRUE(gems().empty());
    EXPECT_NEAR(since, frames(1.8), 3) << "crushed as the press landed, 1.8 s after the first tap";
    EXPECT_EQ(plays("crunch"), crunches + 1);
    EXPECT_LT(head.transform().position().y, -1.5f) << "the press is down on the tray";
    step(frames(1.25));
    EXPECT_FALSE(shown("Diamonds/Crush"));
    EXPECT_FALSE(shown("Canvas/DiamondsUI/CrushButton"));
    EXPECT_EQ(count(), "0");
    EXPECT_FALSE(the<DiamondSpawns>("Diamonds").Pressed);
    step(frames(0.25));
    dropGems(1);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(gems().size(), 1u) << "no gem from before the crush is left behind";
}

} // namespace
} // namespace toys::desk::test
