// The screw placer played by hand: the loose screw carried over the holes and the pads held.
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "tests/toys/workshop/WorkshopRig.h"
#include "toys/workshop/ScrewTight.h"

namespace toys::workshop::test {
namespace {

using namespace zen;

// Opens the board with six holes, each with its own screw object that is shown or hidden.
// Successive holds without a lift are one finger sliding, which is how the tests carry the loose
// screw about.
class ScrewPlacer : public WorkshopRig {
protected:
    void SetUp() override {
        WorkshopRig::SetUp();
        start("27.ScrewPlacer");
    }
    bool shownIn(int hole) { return obj("Hole" + std::to_string(hole) + "/screw").activeSelf(); }
    // Adds each bool as 0 or 1. The tests expect 0 or 1 in total, since there is a single screw to
    // place.
    int holesShowing() {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            n += shownIn(i);
        return n;
    }
    float turnOf(int hole) {
        return obj("Hole" + std::to_string(hole) + "/screw").transform().localEulerAngles().z;
    }
    // Between two holes: on the board, over no hole.
    vec2 onBoard() { return (onScreen("Hole0") + onScreen("Hole2")) * 0.5f; }
};

TEST_F(ScrewPlacer, TheScrewFollowsTheFingerAndShowsInTheHoleItIsOver) {
    hold(onBoard(), 2);
    EXPECT_TRUE(obj("LooseScrew").activeSelf());
    EXPECT_LE(glm::length(screenOf(obj("LooseScrew")) - onBoard()), 2.f) << "under the finger";
    EXPECT_EQ(holesShowing(), 0);

    // The finger is still down from the board, so this slides the screw into the hole instead of
    // starting a new press.
    hold(onScreen("Hole3"), 2);
    EXPECT_FALSE(obj("LooseScrew").activeSelf()) << "it went into the hole";
    EXPECT_TRUE(shownIn(3));
    EXPECT_EQ(holesShowing(), 1);
    hold(onScreen("Hole4"), 2);
    EXPECT_TRUE(shownIn(4));
    EXPECT_FALSE(shownIn(3)) << "one screw: it moved on";
    lift(3);
    EXPECT_TRUE(shownIn(4)) << "lifted over a hole, it stays there";

    // A new press after the lift: touching the bare board takes the placed screw back out of
    // Hole4.
    hold(onBoard(), 2);
    EXPECT_EQ(holesShowing(), 0);
    EXPECT_TRUE(obj("LooseScrew").activeSelf()) << "taken out again";
    lift(1);
}

TEST_F(ScrewPlacer, ThePadsTurnTheirHolesScrewEachWay) {
    hold(onScreen("Hole1"), 2);
    const float before = turnOf(1);
    hold(onScreen("Hole1/Pads/ON"), 10);
    EXPECT_TRUE(shownIn(1)) << "the pad is on the hole's plate: its screw stays";
    const float on = turnOf(1);
    // Ten frames at 240 degrees a second make 40 degrees. Adding 360 before fmod keeps the result
    // positive across the wrap: from 350 to 30 is -320, which becomes 40.
    EXPECT_NEAR(std::fmod(on - before + 360.f, 360.f), 10 * 240.f / 60.f, 1.f);
    lift(1);
    hold(onScreen("Hole1/Pads/OFF"), 5);
    // Five frames the other way make -20 degrees, which the same wrap turns into 340.
    EXPECT_NEAR(std::fmod(turnOf(1) - on + 360.f, 360.f), 360.f - 5 * 240.f / 60.f, 1.f);
    lift(1);
}

TEST_F(ScrewPlacer, APadWithNoHolderAboveItIsSkipped) {
    // A pad on the board itself, two levels below no hole: pressing it must turn nothing and not fail.
    SceneObject& stray = run().engine().activeScene().spawn("StrayPad");
    stray.transform().setPosition({1.7f, -2.7f, 0.2f});
    // Takes a real pad's layer, so that the press meets the stray as a pad and the search for its
    // holder is really put to the test.
    stray.setLayer(obj("Hole0/Pads/ON").layer());
    stray.add<BoxCollider>().setSize({0.6f, 0.6f, 0.2f});
    EXPECT_EQ(ScrewTight::holderOf(stray), nullptr);
    step(1);
    std::vector<float> turns;
    for (int i = 0; i < 6; ++i)
        turns.push_back(turnOf(i));
    hold(onScreen("StrayPad"), 10);
    lift(1);
    // One frame of turning is 4 degrees, so even a single wrongly handled frame would show in some
    // hole.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(turnOf(i), turns[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(the<ScrewTight>("ScrewTight").isActiveAndEnabled()) << "the placer carries on";
}

} // namespace
} // namespace toys::workshop::test
