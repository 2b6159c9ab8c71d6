#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/toys/squishy/SquishyRig.h"
#include "toys/squishy/SquishBall.h"
#include "toys/squishy/squishballscale.h"

#include <gtest/gtest.h>

namespace toys::squishy::test {

using namespace zen;

class SquishBalls : public SquishyRig {
protected:
    // The squish each ball shows, on the 0..10 scale of the toy.
    std::vector<float> squish() {
        std::vector<float> w;
        for (const char* b : {"Ball1", "Ball2", "Ball3"})
            w.push_back(the<MeshRenderer>(b).blendWeight(0) * SquishBall::kFullWeight);
        return w;
    }
};

// Held on a ball, it squishes to 5 while the others swell to 10 over three seconds; sliding onto
// another ball swaps which shows 5 and the swell carries on; letting go resets them all.
TEST_F(SquishBalls, HoldSlideAndReleaseAsThePlayerDoes) {
    start("25.SquishBalls");
    EXPECT_EQ(squish(), (std::vector<float>{0.f, 0.f, 0.f}));
    hold(onScreen("Ball1"), frames(1.5));
    std::vector<float> w = squish();
    EXPECT_FLOAT_EQ(w[0], 5.f);
    EXPECT_NEAR(w[1], 5.f, 0.2f);
    EXPECT_EQ(w[1], w[2]);
    EXPECT_TRUE(the<squishballscale>("Ball1").doscale);
    EXPECT_EQ(plays("soft_pop", "SquishBall"), 1) << "one squish a press";

    hold(onScreen("Ball3"), frames(2.0));
    w = squish();
    EXPECT_FLOAT_EQ(w[2], 5.f);
    EXPECT_FLOAT_EQ(w[0], 10.f);
    EXPECT_FLOAT_EQ(w[1], 10.f);
    EXPECT_FALSE(the<squishballscale>("Ball1").doscale);
    EXPECT_TRUE(the<squishballscale>("Ball3").doscale);
    EXPECT_EQ(plays("soft_pop", "SquishBall"), 1);

    // Off the balls and let go there: every ball comes back.
    hold(vec2(40.f, 1200.f), 2);
    lift(2);
    EXPECT_EQ(squish(), (std::vector<float>{0.f, 0.f, 0.f}));
    EXPECT_FALSE(the<squishballscale>("Ball3").doscale);
    hold(onScreen("Ball2"), 2);
    EXPECT_EQ(plays("soft_pop", "SquishBall"), 2) << "a new press squishes again";
    EXPECT_NEAR(squish()[0], 0.f, 0.2f) << "the swell starts over";
}

// The app losing focus mid-press puts the balls back as a release does.
TEST_F(SquishBalls, LosingFocusResetsThePress) {
    start("25.SquishBalls");
    hold(onScreen("Ball2"), frames(1.0));
    ASSERT_FLOAT_EQ(squish()[1], 5.f);
    run().engine().setApplicationFocus(false);
    EXPECT_EQ(squish(), (std::vector<float>{0.f, 0.f, 0.f}));
    EXPECT_EQ(the<SquishBall>("SquishBall").timeElapsed, 0.f);
    run().engine().setApplicationFocus(true);
    lift(1);
}

TEST_F(SquishBalls, TheHueSliderTintsTheBalls) {
    start("25.SquishBalls");
    the<Slider>("Canvas/Picker/Hue").setValue(0.33f);
    step(2);
    const vec4 c = the<MeshRenderer>("Ball2").material->color;
    EXPECT_EQ(c, colorFromHsv(0.33f, 0.55f, 0.97f));
    EXPECT_EQ(the<Image>("Canvas/Picker/Selector").color, c);
}

} // namespace toys::squishy::test
