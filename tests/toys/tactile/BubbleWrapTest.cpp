// The bubble wrap: counted pops, the sheet laid fresh after 59, the counter's scene-long total, and
// bombs that blast their neighbours a second after being pressed.
#include "engine/render/MeshRenderer.h"
#include "shell/CameraEffects.h"
#include "shell/StressMeter.h"
#include "tests/toys/tactile/PopItRig.h"
#include "toys/tactile/BomberWrap.h"
#include "toys/tactile/FidgetWrap.h"

#include <algorithm>
#include <set>

using namespace toys::tactile;
using namespace toys::tactile::test;

namespace {

FidgetWrap& wrapOf(zen::harness::Run& run) {
    return *run.find("FidgetWrap")->get<FidgetWrap>();
}

// Asks for more than pressed(): the bubble's own renderer must be off and its first child, the
// popped look, must be on.
bool popped(const zen::SceneObject& b) {
    return !b.get<zen::MeshRenderer>()->enabled() && pressed(b) && b.child(0).activeSelf();
}

// Unpopped bubbles without a bomb under them.
std::vector<zen::SceneObject*> quietBubbles(FidgetWrap& wrap) {
    // Bombs are left out because pressing one sets off a later blast, which would upset the exact
    // counts the tests rely on.
    std::set<const zen::SceneObject*> loud;
    for (const auto& bomb : wrap.Bomberreset)
        loud.insert(&bomb->object());
    std::vector<zen::SceneObject*> out;
    // Pressed bubbles are skipped and the order of the sheet is kept, so repeated calls move on to
    // the next untouched ones.
    for (const auto& b : wrap.BubblesWrap)
        if (!loud.count(b.get()) && !pressed(*b))
            out.push_back(b.get());
    return out;
}

// The label shows the total for the scene, while NoOfPopIts counts the present sheet and returns
// to 0 at 59.
std::string label(FidgetWrap& wrap) {
    return wrap.TextCounter->text;
}

} // namespace

class BubbleWrapTest : public PopItTest {
protected:
    // Collects the screen points first and then sweeps them in one drag, so the list is not
    // affected by the bubbles that pop on the way. The assertion leaves only this helper when too
    // few are left; the calling test goes on.
    void popQuiet(zen::harness::Run& run, int n) {
        std::vector<zen::vec2> points;
        for (zen::SceneObject* b : quietBubbles(wrapOf(run)))
            if (static_cast<int>(points.size()) < n)
                points.push_back(screenOf(*b));
        ASSERT_EQ(static_cast<int>(points.size()), n) << "not enough quiet bubbles";
        drag(run, points, 0);
    }
};

TEST_F(BubbleWrapTest, PopsCountOnceAndTheSheetIsLaidFreshAfter59) {
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(2);
    FidgetWrap& wrap = wrapOf(run);
    // The first sheet is used up entirely by quiet pops, 1 + 57 + 1 = 59, so no bomb may be needed
    // to reach the threshold.
    ASSERT_GE(quietBubbles(wrap).size(), 59u);
    zen::SceneObject& first = *quietBubbles(wrap)[0];
    tap(run, screenOf(first));
    // A second tap on a popped bubble must add nothing, or the 57 that follow would already reach
    // 59.
    tap(run, screenOf(first));
    EXPECT_TRUE(popped(first));
    EXPECT_EQ(wrap.NoOfPopIts, 1);
    EXPECT_EQ(label(wrap), "1");
    popQuiet(run, 57);
    EXPECT_EQ(label(wrap), "58");
    popQuiet(run, 1);
    run.stepFrames(2);
    EXPECT_EQ(wrap.NoOfPopIts, 0);
    EXPECT_TRUE(wrap.interactable);
    for (const auto& b : wrap.BubblesWrap)
        EXPECT_FALSE(pressed(*b) || b->child(0).activeSelf()) << b->name();
    EXPECT_EQ(label(wrap), "59") << "the counter keeps the scene's total";
    // Two pops on the new sheet separate the two counts: 2 for the sheet, 59 + 2 = 61 on the
    // label.
    popQuiet(run, 2);
    EXPECT_EQ(wrap.NoOfPopIts, 2);
    EXPECT_EQ(label(wrap), "61");
}

TEST_F(BubbleWrapTest, ABombBlastsItsNeighboursASecondLaterAndShakesTheCamera) {
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(2);
    FidgetWrap& wrap = wrapOf(run);
    BomberWrap& bomb = *wrap.Bomberreset[1];
    const int neighbours = static_cast<int>(bomb.Wraps.size());
    ASSERT_GE(neighbours, 4);
    tap(run, screenOf(bomb.object()), 2);
    EXPECT_TRUE(bomb.object().child(1).activeSelf()) << "the bomb shows";
    // The bomb's own bubble counts as a pop straight away; its neighbours follow with the blast.
    EXPECT_EQ(wrap.NoOfPopIts, 1);
    // 50 frames stay short of the one-second fuse, and the 12 that follow carry it past 60. Both
    // checks depend on this margin.
    run.stepFrames(50);
    for (const auto& w : bomb.Wraps)
        EXPECT_FALSE(pressed(w->object())) << "not before a second";
    EXPECT_EQ(plays("thud"), 0);
    run.stepFrames(12);
    for (const auto& w : bomb.Wraps)
        EXPECT_TRUE(popped(w->object()));
    // Blasted neighbours count like pressed ones: with four of them the sheet and the label both
    // reach 5.
    EXPECT_EQ(wrap.NoOfPopIts, 1 + neighbours);
    EXPECT_EQ(label(wrap), std::to_string(1 + neighbours));
    EXPECT_FALSE(bomb.Bomb->enabled());
    EXPECT_EQ(plays("thud"), 1);
    EXPECT_NE(zen::Camera::main()->object().get<shell::CameraEffects>(), nullptr) << "the camera shakes";
    // The shake is a component on the camera that must remove itself, here within 40 more frames.
    run.stepFrames(40);
    EXPECT_EQ(zen::Camera::main()->object().get<shell::CameraEffects>(), nullptr);
}

TEST_F(BubbleWrapTest, ABombPressedAsThe59thBlastsTheFreshSheetAndCountsOnlyWhatItPresses) {
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(2);
    FidgetWrap& wrap = wrapOf(run);
    BomberWrap& bomb = *wrap.Bomberreset[0];
    const int neighbours = static_cast<int>(bomb.Wraps.size());
    // 58 pops put the bomb exactly on the threshold, so its press both lights the fuse and lays
    // the fresh sheet.
    popQuiet(run, 58);
    ASSERT_EQ(wrap.NoOfPopIts, 58);
    tap(run, screenOf(bomb.object()), 1); // the 59th: the sheet is laid fresh at once
    // The sheet is new, but the fuse lit on the old one is still burning and will go off on this
    // one.
    EXPECT_EQ(wrap.NoOfPopIts, 0);
    EXPECT_FALSE(pressed(bomb.object()));
    // Pressed again on the fresh sheet before its first blast: two blasts are due.
    tap(run, screenOf(bomb.object()), 1);
    EXPECT_EQ(wrap.NoOfPopIts, 1);
    run.stepFrames(60);
    for (const auto& w : bomb.Wraps)
        EXPECT_TRUE(popped(w->object())) << "the blast presses its neighbours on the fresh sheet";
    EXPECT_EQ(wrap.NoOfPopIts, 1 + neighbours) << "the second blast found nothing left to press";
    // 59 from the first sheet, 1 for the second press of the bomb, then the neighbours: four of
    // them would give 64, with 5 on the sheet.
    EXPECT_EQ(label(wrap), std::to_string(60 + neighbours));
    EXPECT_EQ(bomb.Bomber, neighbours);
}

TEST_F(BubbleWrapTest, TheMeterRisesWithPopsAndFallsWhenLeftAlone) {
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(2);
    shell::StressMeter& meter = *wrapOf(run).meter;
    popQuiet(run, 9);
    // The finger stays down through the sweep, so the nine rises meet a single drain, on the lift.
    // The 30 idle frames below bring the drains to 31.
    EXPECT_NEAR(meter.value(), 9 * meter.popRise() - meter.DecreasePoint, 1e-4f)
        << "drained on the lift only";
    EXPECT_EQ(meter.Knob->texture, meter.Emojis[2]) << "the wrap runs the band check itself";
    run.stepFrames(30);
    EXPECT_NEAR(meter.value(), 9 * meter.popRise() - 31 * meter.DecreasePoint, 1e-4f);
}

TEST_F(BubbleWrapTest, EveryHeldFingerPopsTheBubbleUnderIt) {
    zen::harness::Run run(options("18.BubbleWrap"));
    run.stepFrames(2);
    FidgetWrap& wrap = wrapOf(run);
    // Taken before the touches, since popped bubbles would drop out of a later list and shift the
    // indices checked at the end.
    const std::vector<zen::SceneObject*> quiet = quietBubbles(wrap);
    std::ostringstream s;
    for (int f = 0; f < 4; ++f) {
        // Steps of nine give bubbles 0, 9, 18 and 27, one for each finger. All four touches begin
        // on frame 0, so a wrap that read one touch a frame or only the first finger would miss
        // some.
        const zen::vec2 p = screenOf(*quiet[static_cast<size_t>(f * 9)]);
        s << "0 touch " << f << " began " << p.x << ' ' << p.y << '\n'
          << "2 touch " << f << " ended " << p.x << ' ' << p.y << '\n';
    }
    play(run, s.str(), 4);
    EXPECT_EQ(wrap.NoOfPopIts, 4);
    EXPECT_EQ(label(wrap), "4");
    for (int f = 0; f < 4; ++f)
        EXPECT_TRUE(popped(*quiet[static_cast<size_t>(f * 9)])) << f;
}
