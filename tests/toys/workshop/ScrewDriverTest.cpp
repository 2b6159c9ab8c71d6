// The screwdriver board played by hand: the driver dragged onto a screw, the buttons held, the
// planks swapped when done or reset.
#include "toys/workshop/ScrewDriver.h"

#include "engine/interact/DragTransform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "tests/toys/workshop/WorkshopRig.h"
#include "toys/workshop/NoOfNuts.h"
#include "toys/workshop/ScrewTargetPosition.h"
#include "toys/workshop/ScrewTighter.h"

namespace toys::workshop::test {
namespace {

using namespace zen;

// Opens the board with plank 0 showing. Tests carry the driver onto a screw, then hold a button;
// hold leaves the finger down, so state that exists during a press is checked before lift.
class ScrewBoard : public WorkshopRig {
protected:
    void SetUp() override {
        WorkshopRig::SetUp();
        start("26.ScrewDriver");
    }
    SceneObject& driver() { return obj("Screwdriver"); }
    vec3 tip() { return driver().transform().position(); }
    // The path has to exist and carry the component, as the result is dereferenced unchecked. The
    // tests use screws 0 to 3 of a set.
    ScrewTargetPosition& screw(int set, int i) {
        return *obj("ScrewSet" + std::to_string(set) + "/Sockets/Screw" + std::to_string(i))
                    .get<ScrewTargetPosition>();
    }
    // World z, which grows as a screw goes in and shrinks as it backs out.
    float depth(int set, int i) { return screw(set, i).transform().position().z; }
    ScrewTighter& controller() { return the<ScrewTighter>("ScrewTighter"); }
    // The finger takes the driver by its grip and carries its tip over (x, y), then lifts.
    void carryDriverTo(vec2 xy) {
        const vec3 t0 = tip();
        // The grip is taken 3.2 units from the tip along negative z, so the finger presses the
        // driver's body and not the board under its tip.
        const vec2 start = screenOf(t0 + vec3(0.f, 0.f, -3.2f));
        // The driver slides over the board at the tip's depth, held where the finger's ray met it.
        const Ray ray = Camera::main()->screenPointToRay(start);
        // Follows the ray to the plane at the tip's z. With the origin at z = -10, a direction z
        // of 1 and the tip at -0.5, the distance is 9.5. The ray must not run parallel to the
        // board, or this divides by zero.
        const vec3 held = ray.getPoint((t0.z - ray.origin.z) / ray.direction.z);
        // Keeps the offset between the held point and the tip, so that the tip, not the finger,
        // ends over xy.
        dragTo(start, screenOf(vec3(xy, t0.z) + held - t0), 12);
        lift(3);
    }
    void holdButton(const char* name, int frames) {
        hold(onScreen(name), frames);
        lift(2);
    }
};

TEST_F(ScrewBoard, ADraggedDriverTurnsAScrewInUntilItSeats) {
    const vec3 s = screw(0, 0).transform().position();
    carryDriverTo({s.x, s.y});
    ASSERT_TRUE(screw(0, 0).Job) << "the tip rests in the screw's zone";
    EXPECT_NEAR(glm::distance(tip(), obj("ScrewSet0/Sockets/Screw0/ScrewPosition").transform().position()),
                0.f, 1e-3f)
        << "the tip snaps onto the head";
    // Read after the carry, so that the snap onto the head is not counted as driving.
    const float before = depth(0, 0);

    hold(onScreen("forword_botton"), 10);
    EXPECT_NEAR(depth(0, 0) - before, 10 * ScrewTargetPosition::kStep, 0.015f) << "one step per held frame";
    EXPECT_TRUE(controller().ScrewAudio->enabled()) << "the ratchet sounds while the button is held";
    EXPECT_FALSE(controller().LDT->enabled()) << "the driver cannot be dragged while a button is held";
    // The same press goes on, since nothing lifted the finger: 130 held frames in all, enough to
    // reach the stop.
    hold(onScreen("forword_botton"), 120);
    lift(2);
    EXPECT_TRUE(screw(0, 0).Complete);
    EXPECT_GT(depth(0, 0), ScrewTargetPosition::kSeatedDepth);
    // The depth may pass Z by up to one kStep, which is why the bound is not Z itself.
    EXPECT_LE(depth(0, 0), screw(0, 0).Z + ScrewTargetPosition::kStep + 1e-4f) << "it stops at its deepest";
    EXPECT_FALSE(controller().ScrewAudio->enabled()) << "lifting the finger quiets it";
    EXPECT_GT(plays("ratchet"), 0);
    EXPECT_GT(plays("click", "Screw0"), 0) << "the engage click";
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(depth(0, i), 2.5f, 1e-4f) << "screw " << i << " was never engaged";

    // 200 frames against the 130 of driving in, so the screw has time to reach its shallow stop
    // and the check below tests the stop, not the time held.
    hold(onScreen("backword_botton"), 200);
    lift(2);
    EXPECT_FALSE(screw(0, 0).Complete) << "backed out";
    EXPECT_NEAR(depth(0, 0), screw(0, 0).ResetPosition, ScrewTargetPosition::kStep + 1e-4f)
        << "it stops at its shallowest";
}

TEST_F(ScrewBoard, TheButtonWithTheDriverOffEveryScrewTurnsTheBitAlone) {
    // The driver has not been carried anywhere yet, so it still lies at its starting place with no
    // screw engaged.
    const quat bit = obj("Screwdriver/Driver/Rotater").transform().localRotation();
    hold(onScreen("forword_botton"), 30);
    lift(2);
    EXPECT_GT(angleBetween(obj("Screwdriver/Driver/Rotater").transform().localRotation(), bit), 5.f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(depth(0, i), 2.5f, 1e-4f);
}

TEST_F(ScrewBoard, TheDriverStaysOverTheBoardAndTheEdgeQuietsTheScrew) {
    carryDriverTo({2.8f, 4.5f});
    EXPECT_NEAR(tip().x, ScrewDriver::kMaxX, 1e-4f);
    EXPECT_NEAR(tip().y, ScrewDriver::kMaxY, 1e-4f);
    EXPECT_NEAR(tip().z, -0.49f, 1e-4f) << "the resting depth";
    // Sets off from the corner just reached: carryDriverTo reads the tip afresh, so the clamped
    // position is its starting point.
    carryDriverTo({-2.8f, -0.6f});
    EXPECT_NEAR(tip().x, ScrewDriver::kMinX, 1e-4f);
    EXPECT_NEAR(tip().y, ScrewDriver::kMinY, 1e-4f);
}

TEST_F(ScrewBoard, DrivingEveryScrewHomeShattersThePlankAndShowsTheOther) {
    for (int i = 0; i < 4; ++i) {
        const vec3 s = screw(0, i).transform().position();
        carryDriverTo({s.x, s.y});
        ASSERT_TRUE(screw(0, i).Job) << i;
        // 100 frames have to seat the screw fully. One left short would keep the plank from being
        // finished, and the checks after the loop would fail.
        holdButton("forword_botton", 100);
    }
    EXPECT_TRUE(obj("Shater").activeSelf()) << "the chips fly at once";
    EXPECT_TRUE(controller().Stop) << "the board ignores the buttons while it shatters";
    // The swap follows the shattering by about a second, and 1.1 s steps just past it.
    step(frames(1.1));
    EXPECT_FALSE(obj("ScrewSet0").activeSelf());
    EXPECT_TRUE(obj("ScrewSet1").activeSelf());
    EXPECT_EQ(controller().random, 1);
    EXPECT_FALSE(controller().Stop);
    EXPECT_EQ(controller().NoofNuts, 5);
    // Longer than the swap's own delay, so a second swap queued by mistake would have brought
    // ScrewSet0 back by now.
    step(frames(1.5));
    EXPECT_TRUE(obj("ScrewSet1").activeSelf()) << "exactly one swap";
}

TEST_F(ScrewBoard, TheResetButtonAppearsOnceAScrewMovesAndSwapsThePlanksASecondLater) {
    EXPECT_FALSE(obj("Canvas/ResetBtn").activeSelf()) << "a fresh plank has nothing to reset";
    const vec3 s = screw(0, 2).transform().position();
    carryDriverTo({s.x, s.y});
    // 20 frames move the screw without finishing the plank, so the swap below comes from the
    // button and not from a completed board.
    holdButton("forword_botton", 20);
    ASSERT_TRUE(obj("Canvas/ResetBtn").activeSelf());
    tap(onUi("Canvas/ResetBtn"));
    // Checked before the wait: while the swap is pending the button must not take another press.
    EXPECT_FALSE(obj("Canvas/ResetBtn").get<Button>()->interactable);
    step(frames(1.1));
    EXPECT_TRUE(obj("ScrewSet1").activeSelf());
    EXPECT_FALSE(obj("ScrewSet0").activeSelf());
    EXPECT_FALSE(obj("Canvas/ResetBtn").activeSelf()) << "the new plank starts without it";
}

} // namespace
} // namespace toys::workshop::test
