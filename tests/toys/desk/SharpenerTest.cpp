// The two sharpeners played with a finger: rightward swipes shave the swipe sharpener's pencil one
// step each after its first two seconds; the dial shaves as it turns clockwise, never backwards, with
// only the finger's small steps where its angle is taken back past a full turn; a used-up pencil
// counts once and the reloaded scene shows the count.
#include "engine/interact/SelectableDial.h"
#include "tests/toys/desk/DeskRig.h"

#include <cmath>
#include <vector>

namespace toys::desk::test {
namespace {

using namespace zen;

class Sharpeners : public DeskRig {
protected:
    float swipeLength() { return run().find("SwipeSharpener/Pencil")->transform().localScale().z; }
    float dialLength() { return run().find("DialSharpener/Pencil")->transform().localScale().z; }
    // A swipe of `dx` pixels across the pencil in steps of 40, lifted at the end.
    void swipe(float dx, int holdAfter = 0) {
        std::vector<vec2> points{{240.f, 640.f}};
        const int n = std::max(1, static_cast<int>(std::abs(dx) / 40.f));
        for (int k = 1; k <= n; ++k)
            points.push_back({240.f + dx * static_cast<float>(k) / static_cast<float>(n), 640.f});
        for (int k = 0; k < holdAfter; ++k)
            points.push_back({240.f + dx + 20.f * static_cast<float>(k + 1), 640.f});
        drag(run(), points, 20); // past the step's cool-down
    }

    // The dial held by a finger `radius` pixels from its centre, `degrees` clockwise from the right.
    vec2 onDial(float degrees, float radius = 40.f) {
        const vec2 c = screenOf(*run().find("DialSharpener/DialRail/Dial"));
        const float a = -degrees * kDeg2Rad;
        return c + radius * vec2(std::cos(a), std::sin(a));
    }
    // Turns the dial from `from` to `to` degrees in 15-degree moves, reading the pencil's length
    // after every frame.
    std::vector<float> twist(float from, float to) {
        std::vector<float> lengths;
        const int n = static_cast<int>(std::round(std::abs(to - from) / 15.f));
        hold(onDial(from), 1);
        for (int k = 1; k <= n; ++k) {
            hold(onDial(from + (to - from) * static_cast<float>(k) / static_cast<float>(n)), 1);
            lengths.push_back(dialLength());
        }
        lift(2);
        return lengths;
    }
};

TEST_F(Sharpeners, OnlyANewRightwardSwipeLongEnoughShavesOneStep) {
    start("29.DeskToys");
    const float fresh = swipeLength();
    swipe(240.f);
    EXPECT_FLOAT_EQ(swipeLength(), fresh) << "swipes in the first two seconds do nothing";
    step(frames(2.0));
    const float stepLength = 10.f / 60.f; // PositionScale x one frame
    const struct {
        float dx;
        int holdAfter;
        int steps;
        const char* what;
    } cases[] = {
        {-240.f, 0, 0, "a leftward swipe"},
        {40.f, 0, 0, "a rightward swipe shorter than the swipe length"},
        {240.f, 0, 1, "a rightward swipe"},
        {240.f, 40, 1, "holding on after the step gives no second step"},
    };
    for (const auto& c : cases) {
        const float before = swipeLength();
        const int grinds = plays("grind", "SwipeSharpener");
        const quat turn = run().find("SwipeSharpener/Pencil")->transform().rotation();
        swipe(c.dx, c.holdAfter);
        step(frames(0.5)); // the grind may sound again
        EXPECT_NEAR(before - swipeLength(), stepLength * static_cast<float>(c.steps), 1e-4f) << c.what;
        EXPECT_EQ(plays("grind", "SwipeSharpener") - grinds, c.steps) << c.what;
        const bool turned =
            angleBetween(turn, run().find("SwipeSharpener/Pencil")->transform().rotation()) > 1.f;
        EXPECT_EQ(turned, c.steps > 0) << c.what;
    }
    EXPECT_FALSE(shown("Canvas/SwipeSharpenerUI/Tutorial")) << "the hint goes at the first step";
}

TEST_F(Sharpeners, AUsedUpPencilShattersCountsOnceAndTheFreshSceneShowsTheCount) {
    start("29.DeskToys");
    step(frames(2.0));
    int swipes = 0;
    while (swipeLength() > 1.f && swipes < 40) {
        swipe(240.f);
        ++swipes;
    }
    ASSERT_LE(swipeLength(), 1.f) << "after " << swipes << " swipes";
    EXPECT_TRUE(shown("SwipeSharpener/Shater"));
    EXPECT_FALSE(shown("SwipeSharpener/ParticleSharpner"));
    swipe(240.f);
    EXPECT_EQ(PencilSharpner::counter, 1);
    step(frames(1.2));
    EXPECT_NEAR(swipeLength(), 3.6f, 1e-4f) << "the scene reloaded with a fresh pencil";
    EXPECT_EQ(text("Canvas/SwipeSharpenerUI/CountCard/Count"), "1");
    EXPECT_TRUE(shown("SwipeSharpener")) << "the toy played before the reload is the one shown after it";
}

TEST_F(Sharpeners, TheDialShavesAsItTurnsClockwiseAndNeverBackwards) {
    start("29.DeskToys");
    click("Tab_Dial");
    ASSERT_TRUE(shown("DialSharpener"));
    EXPECT_FALSE(shown("SwipeSharpener"));
    const float perDegree = 0.12f / 60.f; // -PositionScale x one frame
    const float fresh = dialLength();
    const std::vector<float> forward = twist(0.f, 90.f);
    EXPECT_NEAR(fresh - dialLength(), 90.f * perDegree, 0.02f * 90.f * perDegree);
    EXPECT_EQ(plays("grind", "DialSharpener"), 1);
    const float turned = dialLength();
    twist(90.f, -30.f);
    EXPECT_FLOAT_EQ(dialLength(), turned) << "a dial turned back does nothing to the pencil";
    step(frames(0.6));
    EXPECT_EQ(plays("grind", "DialSharpener"), 1) << "nor sounds";
}

TEST_F(Sharpeners, TakingTheDialBackPastAFullTurnIsOnlyTheFingersSmallStep) {
    start("29.DeskToys");
    click("Tab_Dial");
    const float perDegree = 0.12f / 60.f;
    // Clockwise past 360: the dial is taken back to 0 and the pencil loses exactly what was turned.
    const float fresh = dialLength();
    std::vector<float> lengths = twist(0.f, 450.f);
    const SelectableDial& dial = *run().find("DialSharpener/DialRail/Dial")->get<SelectableDial>();
    EXPECT_LT(dial.angle(), 360.f) << "the reset took the full turn off";
    float previous = fresh, largest = 0.f;
    for (float l : lengths) {
        largest = std::max(largest, previous - l);
        EXPECT_LE(l, previous + 1e-6f) << "the pencil never grows";
        previous = l;
    }
    EXPECT_LE(largest, 15.5f * perDegree) << "no frame shaves more than the finger turned";
    EXPECT_NEAR(fresh - dialLength(), 450.f * perDegree, 0.01f * 450.f * perDegree)
        << "every step counted, the one across the reset too";
    // Counter-clockwise past -360: the reset's jump must not read as a huge clockwise turn.
    const float before = dialLength();
    twist(0.f, -480.f);
    EXPECT_GT(dial.angle(), -360.f);
    EXPECT_FLOAT_EQ(dialLength(), before) << "turning back never shaves, however far";
}

} // namespace
} // namespace toys::desk::test
