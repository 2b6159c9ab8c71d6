// The balloon popping wall run headless: bursts, the celebration after sixteen, group changes, the
// print styles behind their locks, and the sound switch.
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/toys/tactile/BalloonRig.h"
#include "toys/tactile/BalloonDestroy.h"

#include <algorithm>

namespace toys::tactile::test {
namespace {

using namespace zen;

// Plays the popping wall with taps and drags and compares the count, the visible balloons, the
// sounds and the locks after each action. The helpers reach the toy through lastActivatedObject,
// so they follow the wall when it changes group, and a test that needs the earlier group has to
// keep its own Ref. The burst count is a static of BalloonDestroy and outlives a scene, while Stop
// marks the celebration during which input is ignored. Time passes only through the frames that
// the taps, holds and lifts step.
class BalloonWallScene : public BalloonRig {
protected:
    void open(std::vector<std::string> prefs = {}) { start("23.BalloonWall", std::move(prefs)); }
    BalloonDestroy& wall() { return *run_->find("BalloonDestroy")->get<BalloonDestroy>(); }
    SceneObject& group() { return *wall().lastActivatedObject; }
    SceneObject& balloon(int i) { return group().child(size_t(i)); }
    // The middle of a balloon's body on the screen.
    vec2 at(int i) { return screenOf(balloon(i).transform().transformPoint(vec3(0.f, 1.2f, 0.f))); }
    // Counts by each balloon's own active flag, so a burst balloon stays a child of the group and
    // keeps its index.
    int shown() {
        int n = 0;
        for (size_t i = 0; i < group().childCount(); ++i)
            n += group().child(i).activeSelf() ? 1 : 0;
        return n;
    }
    std::string count() { return wall().Counter->text; }
    vec2 centreOf(const char* name) { return run_->find(name)->get<RectTransform>()->screenRect().center(); }
    // Starts from a full group and ends with the celebration running, because the sixteenth tap
    // sets Stop.
    void burstAll() {
        for (int i = 0; i < 16; ++i)
            tap(at(i));
    }
};

TEST_F(BalloonWallScene, ATouchedBalloonBurstsOnceWithAPuffAPopAndARiseOfTheMeter) {
    // Set before the scene opens, so that the zero expected below can only come from the wall
    // resetting it on load.
    BalloonDestroy::NoOfBallons = 7; // left over from an earlier visit
    open();
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 0);
    EXPECT_EQ(shown(), 16);
    // Drops the calls made while the scene loaded, leaving only those of the tap to be counted.
    Haptics::current().clearCalls();
    // The point is stored so that the second tap lands on the same spot after the balloon is
    // hidden.
    const vec2 first = at(5);
    tap(first);
    EXPECT_FALSE(balloon(5).activeSelf());
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 1);
    EXPECT_EQ(count(), "1/16");
    EXPECT_NE(run_->find("BurstPuff"), nullptr);
    EXPECT_EQ(plays("pop"), 1);
    EXPECT_EQ(std::count_if(Haptics::current().calls().begin(), Haptics::current().calls().end(),
                            [](const HapticCall& c) { return c.kind == HapticKind::Pop; }),
              1);
    const shell::StressMeter& meter = *wall().stressMeter;
    // Up by DecreasePoint + 0.05 for the burst, down by DecreasePoint for the frame after the lift.
    EXPECT_NEAR(meter.value(), 0.05f, 1e-5f);

    tap(first); // nothing left there to burst
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 1);
    EXPECT_EQ(plays("pop"), 1);
    lift(30);
    // The 31 drains are the lifted frame that ends the second tap and the 30 frames here; the
    // press on the empty spot drains nothing.
    EXPECT_NEAR(meter.value(), 0.05f - 31 * meter.DecreasePoint, 1e-5f) << "drains while untouched";
    lift(60);
    EXPECT_EQ(run_->find("BurstPuff"), nullptr) << "the puff clears itself away";
}

TEST_F(BalloonWallScene, DraggingAFingerBurstsEveryBalloonItPasses) {
    open();
    // Along the first row, one balloon per frame.
    for (int i = 0; i < 4; ++i)
        hold(at(i), 1);
    // No lift comes between the four holds, so this is one finger moving, and 16 - 4 leaves 12
    // balloons.
    lift(1);
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 4);
    EXPECT_EQ(shown(), 12);
}

TEST_F(BalloonWallScene, TheSixteenthBurstCelebratesThenAnotherGroupComes) {
    // The sound switch must silence the pops but not the applause, and a low-end device must skip
    // only the particles; each case opens the wall anew.
    const struct { bool sound, lowEnd; } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", low-end " << c.lowEnd);
        shell::UIHandler::isOnSound = c.sound;
        shell::LoadSceneSplash::LowEndDevices = c.lowEnd;
        open();
        shell::UIHandler::isOnSound = c.sound; // the shell reads the stored switch on its first frame
        // Holds on to the outgoing group, since lastActivatedObject points to another one after
        // the celebration.
        const Ref<SceneObject> before = wall().lastActivatedObject;
        for (int i = 0; i < 15; ++i)
            tap(at(i));
        EXPECT_FALSE(wall().Stop);
        tap(at(15));
        EXPECT_TRUE(wall().Stop);
        // The count is back at zero as soon as the sixteenth balloon bursts, while the label goes
        // on showing 16/16 until the next group comes.
        EXPECT_EQ(BalloonDestroy::NoOfBallons, 0);
        EXPECT_EQ(count(), "16/16");
        EXPECT_EQ(wall().CompleteParticle->activeSelf(), !c.lowEnd);
        EXPECT_EQ(plays("applause"), 1) << "the confetti clip is left to the master volume";
        EXPECT_EQ(plays("pop"), c.sound ? 16 : 0);

        // During the 2 s nothing bursts and the print buttons do nothing.
        balloon(3).setActive(true);
        tap(at(3));
        EXPECT_TRUE(balloon(3).activeSelf());
        wall().ChangeTexture1();
        EXPECT_EQ(shown(), 1) << "a print change during the celebration brought the balloons back";
        balloon(3).setActive(false);

        // 120 frames are 2 s at 60 frames a second, and the tap made during the celebration adds a
        // small margin.
        lift(120);
        EXPECT_FALSE(wall().Stop);
        EXPECT_FALSE(wall().CompleteParticle->activeSelf());
        EXPECT_FALSE(wall().ConfettisSound->isPlaying());
        EXPECT_EQ(count(), "0/16");
        EXPECT_FALSE(wall().lastActivatedObject == before) << "the same group came back";
        EXPECT_FALSE(before->activeSelf());
        EXPECT_TRUE(group().activeSelf());
        EXPECT_EQ(shown(), 16);
        // Ends this case's run before the next one opens. The test framework calls TearDown once
        // more after the loop, so it has to stand being called twice.
        TearDown();
    }
}

TEST_F(BalloonWallScene, WithASingleGroupTheSameGroupReturnsWithEveryBalloon) {
    open();
    BalloonDestroy& w = wall();
    const Ref<SceneObject> only = w.lastActivatedObject;
    // With one entry in the list there is no different group to pick, so the choice must accept
    // the current one instead of searching on for another.
    w.Balloons = {only};
    burstAll();
    EXPECT_EQ(shown(), 0);
    lift(125);
    EXPECT_TRUE(w.lastActivatedObject == only);
    EXPECT_EQ(shown(), 16);
    tap(at(0));
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 1);
}

TEST_F(BalloonWallScene, ChoosingAGroupShowsItAloneWithAFreshCount) {
    open();
    BalloonDestroy& w = wall();
    for (int i = 0; i < 3; ++i)
        tap(at(i));
    // The starting group is looked up rather than assumed, and the picks are counted from it
    // modulo 3: from group 2 the selector takes 0 and the arrow then 1.
    const int current =
        int(std::find(w.Balloons.begin(), w.Balloons.end(), w.lastActivatedObject) - w.Balloons.begin());
    for (int select : {(current + 1) % 3, (current + 1) % 3}) { // the second pick re-shows the same group
        // In the first pass this balloon is already gone and the count stands at 3; in the second
        // it bursts in the group just shown, so picking the same group again has something to
        // restore.
        tap(at(0));
        w.BalloonSelector(select);
        EXPECT_TRUE(w.lastActivatedObject == w.Balloons[size_t(select)]);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(w.Balloons[size_t(g)]->activeSelf(), g == select) << g;
        EXPECT_EQ(shown(), 16);
        EXPECT_EQ(BalloonDestroy::NoOfBallons, 0);
        EXPECT_EQ(count(), "0/16");
    }
    w.BalloonSelector(7); // no such group: nothing changes
    EXPECT_TRUE(w.lastActivatedObject == w.Balloons[size_t((current + 1) % 3)]);
    tap(centreOf("NextWall"));
    EXPECT_TRUE(w.lastActivatedObject == w.Balloons[size_t((current + 2) % 3)]) << "the arrow picks the next";
}

TEST_F(BalloonWallScene, ALockedPrintStaysLockedWhenTheVideoIsClosedEarlyAndOpensWhenEarned) {
    open();
    std::vector<ads::AdCallback> asked;
    // Stores each callback instead of answering it, so the test decides when the video ends and
    // whether the reward was earned.
    shell::RewardVideo::_instance->requestRewarded = [&asked](ads::AdCallback cb) {
        asked.push_back(std::move(cb));
    };
    BalloonDestroy& w = wall();
    // A print is open only when both hold: its button takes clicks and its cover is gone.
    auto openToPlayer = [&] { return w.Button2->interactable && !w.Ads2->activeSelf(); };

    tap(centreOf("Print3")); // covered by its lock: the tap asks for the video
    ASSERT_EQ(asked.size(), 1u);
    asked[0](false); // closed before the reward
    lift(12);
    EXPECT_FALSE(openToPlayer());
    // Clicks the button directly, past the cover that would catch a tap, to show that the button
    // itself refuses while locked.
    w.Button2->click();
    EXPECT_EQ(w.textureSet(), 1) << "a locked print was applied";

    tap(centreOf("Print3"));
    ASSERT_EQ(asked.size(), 2u);
    asked[1](true);
    lift(12);
    // Print3 belongs to Button2 and Ads2 but selects texture set 3 and Variation3, so the lock's
    // number is one below the print's.
    EXPECT_TRUE(openToPlayer());
    EXPECT_FALSE(w.Button1->interactable) << "another print opened";
    tap(centreOf("Print3"));
    EXPECT_EQ(w.textureSet(), 3);
    for (size_t i = 0; i < w.BaloonsMat.size(); ++i)
        EXPECT_EQ(w.BaloonsMat[i]->texture, w.Variation3[i]) << i;
}

TEST_F(BalloonWallScene, StoredUnlockKeysOpenOnlyTheirPrints) {
    // Only an integer 1 opens a print: the second key is absent, the third holds 2 and the fourth
    // holds 1 as a float, so those three stay locked.
    open({"baloon1unlock=i:1", "baloon3unlock=i:2", "baloon4unlock=f:1"});
    BalloonDestroy& w = wall();
    const struct {
        Ref<Button> button;
        Ref<SceneObject> cover;
        bool open;
    } locks[] = {{w.Button1, w.Ads1, true},
                 {w.Button2, w.Ads2, false},
                 {w.Button3, w.Ads3, false},
                 {w.Button4, w.Ads4, false}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(locks[k].button->interactable, locks[k].open) << k + 1;
        EXPECT_EQ(locks[k].cover->activeSelf(), !locks[k].open) << k + 1;
    }
}

TEST_F(BalloonWallScene, MultiTouchIsOffOnlyWhileTheWallIsLoaded) {
    open();
    EXPECT_FALSE(input().multiTouchEnabled);
    // A reload ends one wall and starts another, so switching multi-touch back on for the old wall
    // must not undo what the new one set.
    shell::UIHandler::ReloadCurrentScene();
    run_->stepFrames(2);
    EXPECT_FALSE(input().multiTouchEnabled) << "the reloaded wall keeps it off";
    shell::UIHandler::_instance->LoadScene("MainMenu");
    run_->stepFrames(2);
    EXPECT_TRUE(input().multiTouchEnabled);
}

TEST_F(BalloonWallScene, AWallWithoutGroupsSaysSoAndKeepsRunning) {
    std::vector<std::string> lines;
    const int listener = Log::addListener([&lines](const LogLine& l) { lines.push_back(l.text); });
    // Replaces the registered scenes with a bare one under the same index and name, holding just a
    // camera and a BalloonDestroy with nothing assigned to it.
    SceneCatalogue::clear();
    SceneCatalogue::registerScene(kBalloonWallIndex, "23.BalloonWall", [](Scene& s) {
        s.spawn("Main Camera").add<Camera>();
        s.spawn("BalloonDestroy").add<BalloonDestroy>();
    });
    harness::RunOptions options;
    options.scene = "23.BalloonWall";
    run_ = std::make_unique<harness::Run>(options);
    run_->stepFrames(2);
    // Touches the middle of the screen for five frames, so the input path runs too with no group
    // to search.
    hold(vec2(360.f, 640.f), 5);
    lift(2);
    // The listener writes into the local vector by reference, so it must be removed before the
    // test returns; run_ lives longer and could still log.
    Log::removeListener(listener);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No objects assigned to objectsToActivate!"),
              lines.end());
    EXPECT_EQ(BalloonDestroy::NoOfBallons, 0);
}

} // namespace
} // namespace toys::tactile::test
