// The selectable dial played with a finger: a twist that goes round past atan2's jump, the largest
// angle, whether a finger holds it, and the change event.
#include "engine/interact/SelectableDial.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "tests/engine/interact/TouchSceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace zen {
namespace {

constexpr int kDialLayer = 12;
constexpr float kRadiusPx = 200.f;

// Call startDial() before the other helpers: it builds the scene, measures `centre` and subscribes
// to the dial. From then on `steps` and `lastAngle` gather what the change event reports, and they
// are not cleared by a new start.
class DialTest : public test::TouchSceneFixture {
protected:
    void startDial() {
        start([](Scene& s) {
            SceneObject& cam = s.spawn("Main Camera");
            cam.setTag("MainCamera");
            cam.add<Camera>().setPerspective(40.f);
            cam.transform().setPosition({0.f, 0.f, -10.f});
            SceneObject& d = s.spawn("Dial");
            d.setLayer(kDialLayer);
            d.add<BoxCollider>().setSize({4.f, 4.f, 0.2f});
            SelectableDial& dial = d.add<SelectableDial>();
            dial.input = DialInput::Twist;
            dial.axis = {0.f, 0.f, -1.f}; // toward the camera: the part turns the way the finger goes
            dial.layerMask = 1u << kDialLayer;
            dial.response = 0.f;
            d.spawnChild("Marker").transform().setLocalPosition({1.5f, 0.f, 0.f});
        });
        // Projected through the scene's camera, so it can be measured only after start() has built
        // one.
        centre = screenOf(vec3(0.f));
        dial().onValueChanged.subscribe([this](float angle, float step) {
            steps.push_back(step);
            lastAngle = angle;
        });
    }
    // Looked up on each call because startDial() replaces the whole scene, and a reference kept
    // from before would dangle.
    SelectableDial& dial() { return *object("Dial").get<SelectableDial>(); }
    // The finger on the circle round the dial's centre, `degrees` clockwise from the right.
    vec2 onCircle(float degrees) const {
        // Screen y grows upward, so clockwise is a negative angle: 90 degrees gives the point 200
        // pixels straight below the centre.
        const float a = -degrees * kDeg2Rad;
        return centre + kRadiusPx * vec2(std::cos(a), std::sin(a));
    }
    // Press at `from`, go round in 15-degree moves to `to` (clockwise when larger), release.
    void twist(float from, float to) {
        std::vector<std::string> lines{at(0, "press", onCircle(from))};
        // From 0 to 450 gives 30 moves. When `from` equals `to` there are none, only a press and a
        // release, and the division by n is not reached.
        const int n = static_cast<int>(std::round(std::abs(to - from) / 15.f));
        for (int k = 1; k <= n; ++k)
            lines.push_back(at(k, "move", onCircle(from + (to - from) * float(k) / float(n))));
        lines.push_back(std::to_string(n + 1) + " release");
        play(lines);
        // One frame for the press, n for the moves and one for the release, plus an idle frame at
        // the end.
        step(n + 3);
    }
    float markerBearing() { // clockwise from the right, as the player sees the marker
        // The result lies between -180 and 180, so a dial at 450 shows a bearing of 90. Tests that
        // pass half a turn compare through std::remainder for that reason.
        const vec2 d = screenOf(object("Marker").transform().position()) - centre;
        return -std::atan2(d.y, d.x) * kRad2Deg;
    }

    vec2 centre{0.f};
    std::vector<float> steps;
    float lastAngle = 0.f;
};

TEST_F(DialTest, GoingRoundPastTheJumpGivesOnlySmallSteps) {
    const struct {
        bool wrap;
        float angle;
    } cases[] = {{false, 450.f}, {true, 90.f}};
    for (const auto& c : cases) {
        startDial();
        dial().wrap = c.wrap;
        twist(0.f, 450.f); // one and a quarter turns, through the left side where atan2 jumps
        float sum = 0.f, largest = 0.f;
        for (float s : steps) {
            sum += s;
            largest = std::max(largest, std::abs(s));
        }
        EXPECT_NEAR(dial().angle(), c.angle, 0.05f) << "wrap " << c.wrap;
        EXPECT_NEAR(lastAngle, c.angle, 0.05f) << "the event told the final angle";
        // Each move is 15 degrees; a jump across the left side would show up as a step of about
        // 345 the other way. The steps add up to 450 even when wrapping brings the angle back to
        // 90.
        EXPECT_LE(largest, 15.5f) << "wrap " << c.wrap << ": no step jumps the other way";
        EXPECT_NEAR(sum, 450.f, 0.1f) << "the steps add up to the finger's travel";
        EXPECT_NEAR(std::remainder(markerBearing() - 90.f, 360.f), 0.f, 0.5f)
            << "the marker ends under the finger";
        steps.clear();
    }
}

TEST_F(DialTest, TheLargestAngleHoldsAndLoweringItPullsTheDialBack) {
    startDial();
    dial().minAngle = 0.f;
    dial().maxAngle = 100.f;
    twist(0.f, 180.f);
    EXPECT_FLOAT_EQ(dial().angle(), 100.f) << "pulled on past its stop";
    EXPECT_NEAR(std::remainder(markerBearing() - 100.f, 360.f), 0.f, 0.5f);
    // The 80 degrees pulled past the stop are not owed back: this new press starts from 100, and
    // 30 degrees back gives 70.
    twist(180.f, 150.f);
    EXPECT_NEAR(dial().angle(), 70.f, 0.05f) << "a finger going back takes it off the stop at once";
    // 70 - 90 would be -20, so the lower stop holds it at 0.
    twist(0.f, -90.f);
    EXPECT_FLOAT_EQ(dial().angle(), 0.f) << "and it never turns below the smallest angle";
    steps.clear();
    dial().setAngle(50.f);
    step();
    // Lowering the limit below the current angle reports a change of its own: first +50 from 0,
    // then 30 - 50 = -20.
    dial().setMaxAngle(30.f);
    step();
    EXPECT_FLOAT_EQ(dial().angle(), 30.f);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[1], -20.f);
}

TEST_F(DialTest, AFingerHoldsItOnlyFromPressToReleaseOnTheDial) {
    startDial();
    // The steps below stop at frames 1, 6 and 11: during the press beside the dial, during the
    // press on it, and after the second release.
    play({at(0, "press", {40.f, 1240.f}), "3 release", at(5, "press", onCircle(0.f)), "10 release"});
    step(2);
    EXPECT_FALSE(dial().fingerHeld()) << "a press beside the dial";
    step(5);
    EXPECT_TRUE(dial().fingerHeld());
    EXPECT_EQ(dial().fingerId(), 0);
    step(5);
    EXPECT_FALSE(dial().fingerHeld());
    EXPECT_EQ(dial().fingerId(), -1);
}

TEST_F(DialTest, TheChangeEventFiresOnlyWhenTheAngleChanges) {
    startDial();
    play({at(0, "press", onCircle(0.f)), at(2, "move", onCircle(20.f)), at(6, "move", onCircle(20.f)),
          "9 release"});
    step(12);
    ASSERT_EQ(steps.size(), 1u)
        << "one move, one change; a finger at rest and the same point again tell nothing";
    EXPECT_NEAR(steps[0], 20.f, 0.05f);
    dial().setAngle(dial().angle());
    step(2);
    EXPECT_EQ(steps.size(), 1u) << "setting the same angle is no change";
    // The step is measured from the 20 degrees the finger left: -35 - 20 = -55.
    dial().setAngle(-35.f);
    step(2);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1], -55.f, 0.05f);
    EXPECT_FLOAT_EQ(lastAngle, -35.f);
    dial().setAngle(NAN);
    step();
    EXPECT_FLOAT_EQ(dial().angle(), -35.f) << "a bad angle is refused";
    // back() on an empty vector is undefined, so the test stops here if no warning was logged.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("Dial"), std::string::npos) << problems.back();
}

} // namespace
} // namespace zen

namespace zen {
namespace {

TEST_F(DialTest, ARebaseMovesTheAngleWithoutReportingAStep) {
    startDial();
    twist(0.f, 90.f);
    // The rebase below keeps the pose only from 90, which is exactly one turn away from -270.
    ASSERT_NEAR(dial().angle(), 90.f, 0.05f);
    const size_t reports = steps.size();
    dial().rebase(-270.f); // the same pose, a full turn taken off
    step(2);
    EXPECT_EQ(steps.size(), reports) << "taking a full turn off is no turn of the dial";
    EXPECT_NEAR(markerBearing(), 90.f, 0.5f);
    twist(90.f, 105.f);
    ASSERT_GT(steps.size(), reports);
    // Had the old 90 stayed the reference, this step would be -255 - 90 = -345 instead of 15.
    EXPECT_NEAR(steps.back(), 15.f, 0.05f) << "the next step is the finger's own";
    EXPECT_NEAR(dial().angle(), -255.f, 0.05f);
}

} // namespace
} // namespace zen
