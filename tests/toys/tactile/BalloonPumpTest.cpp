// The balloon pump run headless: air per stroke, the leak, a finger sliding off, the release of a
// full balloon and the six-colour cycle.
#include "toys/tactile/BalloonPump.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "tests/toys/tactile/BalloonRig.h"
#include "toys/tactile/BalloonShapes.h"

namespace toys::tactile::test {
namespace {

using namespace zen;

// Plays the pump scene frame by frame through touches and checks the toy's values together with
// the morph weights and colours that show them. The helpers turn scene positions into screen
// points; hold and lift then move time on, so the expected numbers depend on the exact frames
// stepped before them. A pumping frame adds 0.8 air and moves the handle by 5, while a lifted one
// leaks 0.17 and takes the handle back by 5 until it is at 0. A release raises Counter, leaves a
// Release object among the scene's roots and blocks pumping until the next balloon is ready.
class BalloonPumpScene : public BalloonRig {
protected:
    void SetUp() override { start("22.BalloonPump"); }
    BalloonPump& toy() { return *run_->find("BalloonPump")->get<BalloonPump>(); }
    vec2 onPump() { return screenOf(run_->find("Pump")->transform().position() + vec3(0.f, 1.2f, 0.f)); }
    vec2 offPump() { return screenOf(vec3(0.f, 0.1f, -2.6f)); } // the bare table in front
    std::vector<SceneObject*> released() {
        std::vector<SceneObject*> out;
        Scene& s = run_->engine().activeScene();
        // Keeps the order of the scene's roots, which lets a caller take the last entry as the
        // newest copy.
        for (size_t i = 0; i < s.rootCount(); ++i)
            if (s.root(i).name().rfind("Release", 0) == 0 && !s.root(i).isDestroyed())
                out.push_back(&s.root(i));
        return out;
    }
    // Full strokes until a balloon floats off, stopping in the frame it goes; returns the frames.
    int fillOne() {
        const int before = toy().Counter;
        int frames = 0;
        // The limit is tested only between full cycles of 28 frames, so a pump that never releases
        // stops at 2016. The frame of the release is not in the result, because the return comes
        // before the increment.
        while (frames < 2000) {
            for (int f = 0; f < 14; ++f, ++frames) {
                hold(onPump(), 1);
                if (toy().Counter != before)
                    return frames;
            }
            // The handle needs 14 lifted frames to go from 70 back to 0; without them the next
            // hold would find it at the bottom and add no air.
            lift(14);
            frames += 14;
        }
        ADD_FAILURE() << "no balloon filled in 2000 frames";
        return frames;
    }
    // The pressed flag does not say whether a finger is down: it is true at rest and in
    // mid-stroke, turns false when the handle reaches 70 and true again on a lift.
    void expectState(float air, float handle, bool pressed, const std::string& when) {
        BalloonPump& t = toy();
        EXPECT_NEAR(t.addvalue, air, 1e-3f) << when;
        EXPECT_NEAR(t.addvaluesmr, handle, 1e-3f) << when;
        EXPECT_EQ(t.pressed, pressed) << when;
        // What the player sees: the morph targets follow the values.
        EXPECT_NEAR(t.SMR->blendWeight(0), shapeWeight(handle), 1e-4f) << when;
        EXPECT_NEAR(t.Balloon->blendWeight(t.BaloonIndex), shapeWeight(air), 1e-4f) << when;
    }
};

TEST_F(BalloonPumpScene, AirGoesInOnlyWhileTheHandleDescends) {
    expectState(0.f, 0.f, true, "at rest");
    // The steps share one scene and each starts from the state the last one left, so their order
    // matters. The air runs 11.2, 9.5, 9.33, 10.13, 7.75 and ends at -0.07.
    const struct {
        const char* step;
        bool down;
        int frames;
        float air, handle;
        bool pressed;
    } steps[] = {
        {"a full stroke from the top: 14 frames of 0.8", true, 14, 11.2f, 70.f, false},
        {"holding at the bottom only leaks", true, 10, 11.2f - 10 * 0.17f, 70.f, false},
        {"lifting raises the handle and allows a new stroke", false, 1, 9.5f - 0.17f, 65.f, true},
        {"a quick re-press adds only the travel left", true, 1, 9.33f + 0.8f, 70.f, false},
        {"the handle rises back to the top", false, 14, 10.13f - 14 * 0.17f, 0.f, true},
        {"the leak runs a hair past empty", false, 46, 7.75f - 46 * 0.17f, 0.f, true},
    };
    for (const auto& s : steps) {
        if (s.down)
            hold(onPump(), s.frames);
        else
            lift(s.frames);
        expectState(s.air, s.handle, s.pressed, s.step);
    }
    EXPECT_LT(toy().addvalue, 0.f);
    EXPECT_EQ(toy().Balloon->blendWeight(0), 0.f) << "a negative inflation turns the balloon inside out";
    EXPECT_EQ(plays("whoosh"), 2) << "one hiss per stroke, 0.35 s apart at most";
}

TEST_F(BalloonPumpScene, AFingerSlidingOffThePumpFreezesHandleAndBalloon) {
    hold(onPump(), 5);
    expectState(4.f, 25.f, true, "five frames down");
    hold(offPump(), 12);
    expectState(4.f, 25.f, true, "off the pump: nothing moves, nothing leaks");
    hold(onPump(), 2);
    expectState(5.6f, 35.f, true, "back on the pump the stroke goes on");
    lift(1);
    expectState(5.6f - 0.17f, 30.f, true, "lifted");
}

TEST_F(BalloonPumpScene, FullBalloonsFloatOffThroughTheSixColoursAndTheCountRises) {
    const auto& colours = balloonColours();
    for (int n = 1; n <= 6; ++n) {
        // A copy, since the toy's own colour changes during this pass and is compared with the old
        // one below.
        const vec4 before = toy().BalloonColor->color;
        EXPECT_EQ(before, colours[(n - 1) % 6]) << "balloon " << n;
        fillOne();
        BalloonPump& t = toy();
        EXPECT_EQ(t.Counter, n);
        EXPECT_EQ(run_->find("CounterText")->get<Label>()->text, std::to_string(n));
        // The index moves on in the frame of the release, ahead of the colour.
        EXPECT_EQ(t.BaloonIndex, n % 6);
        EXPECT_TRUE(t.Stop);
        EXPECT_FLOAT_EQ(t.addvalue, 0.f);
        EXPECT_FALSE(t.needle->GetBool("needle"))
            << "the gauge still shows the pressure of the balloon let go";
        // The copy that floats off keeps the colour it was filled in.
        std::vector<SceneObject*> copies = released();
        ASSERT_FALSE(copies.empty());
        // Copies are numbered from zero: the first balloon leaves Release0 while Counter already
        // reads 1.
        EXPECT_EQ(copies.back()->name(), "Release" + std::to_string(n - 1));
        EXPECT_EQ(copies.back()->get<MeshRenderer>()->material->color, colours[n - 1]);
        // The new balloon takes its colour 0.3 s later and the pump is free again after 1.3 s.
        hold(onPump(), 10);
        // At 60 frames a second this is 0.17 s after the release; the next 10 frames reach 0.33 s
        // and the 60 after them 1.33 s, each just past its limit.
        EXPECT_EQ(t.BalloonColor->color, before) << "too early for the new colour";
        EXPECT_FLOAT_EQ(t.addvalue, 0.f) << "no air while the balloon is replaced";
        lift(10);
        EXPECT_EQ(t.BalloonColor->color, colours[n % 6]);
        EXPECT_TRUE(t.Stop);
        lift(60);
        EXPECT_FALSE(t.Stop);
        EXPECT_TRUE(t.pressed);
        EXPECT_FLOAT_EQ(t.addvaluesmr, 0.f);
    }
    EXPECT_EQ(toy().BalloonColor->color, colours[0]) << "the sixth release brings back the first colour";
}

TEST_F(BalloonPumpScene, AReleasedBalloonRisesAndGoesOnceOffScreen) {
    fillOne();
    ASSERT_EQ(released().size(), 1u);
    SceneObject* copy = released().front();
    // The Ref turns false once the object is destroyed, whereas the raw pointer could not be
    // tested then.
    const Ref<SceneObject> ref(copy);
    const float y0 = copy->transform().position().y;
    lift(60);
    ASSERT_TRUE(ref);
    EXPECT_GT(ref->transform().position().y, y0 + 0.5f);
    lift(60 * 8);
    EXPECT_FALSE(ref) << "still there after 9 s";
}

} // namespace
} // namespace toys::tactile::test
