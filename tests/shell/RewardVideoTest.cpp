// Ad locks: a lock opens only when its own video's reward is earned, and only while the scene lives.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "shell/AdLock.h"
#include "shell/PrefKeys.h"
#include "shell/UnlockAfterReward.h"
#include "tests/engine/ui/Raster.h"
#include "tests/shell/ShellRig.h"

#include <vector>

using namespace shell;
using namespace shell::test;

namespace {

// Holds the rewarded requests so the test decides when and how each ends.
struct FakeAds {
    // In the order of the requests. Answered entries are not erased, so an index stays valid and
    // the size counts all requests made so far.
    std::vector<ads::AdCallback> pending;
    // The callback is moved into a local before it runs, because it could make a new request and
    // so reallocate the vector. An index that was not requested throws from at().
    void answer(size_t request, bool earned) {
        ads::AdCallback cb = std::move(pending.at(request));
        if (cb)
            cb(earned);
    }
};
// Scene builders here are plain functions and can't capture the fixture, so they reach its ads
// through this pointer. Null sends requests to the real AdsController.
FakeAds* fake = nullptr;

void lockedToy(zen::Scene& s) {
    zen::SceneObject& canvas = zen::ui::canvas(s, "ToyCanvas");
    RewardVideo& rv = s.spawn("Rewards").add<RewardVideo>();
    for (int k = 1; k <= 3; ++k) {
        zen::SceneObject& variant =
            zen::ui::button(canvas, "Variant" + std::to_string(k), "V", zen::vec2(200.f));
        // The y offset is 440 - 220k, so the buttons sit at 220, 0 and -220. At 200 high they
        // leave gaps of 20 and a click can hit just one.
        variant.get<zen::RectTransform>()->place(zen::vec2(0.5f), zen::vec2(0.f, -220.f * k + 440.f),
                                                 zen::vec2(200.f));
        ASSERT_NE(addAdLock(variant, rv), nullptr);
    }
    // `fake` is looked at when a request is made, not when the scene is built.
    rv.requestRewarded = [](ads::AdCallback cb) {
        if (fake)
            fake->pending.push_back(std::move(cb));
        else
            ads::AdsController::Instance().ShowRewarded(std::move(cb));
    };
}

// An open lock means both that the button can be pressed and that the lock over it is hidden. k
// counts from 1, as in the object names.
bool unlocked(zen::harness::Run& run, int k) {
    const std::string n = std::to_string(k);
    return run.find(("Variant" + n).c_str())->get<zen::Button>()->interactable &&
           !run.find(("AdLock" + n).c_str())->activeSelf();
}

class RewardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        toy(5, "5.Locked", lockedToy);
        fake = &ads_;
    }
    void TearDown() override {
        // ads_ dies with the fixture, so the pointer is dropped before anything else is torn down.
        fake = nullptr;
        ShellTest::TearDown();
    }
    FakeAds ads_;
};

} // namespace

TEST_F(RewardTest, ALockOpensOnlyWhenTheRewardIsEarnedUntilTheSceneReloads) {
    zen::harness::Run run(options("5.Locked"));
    run.stepFrames(2);
    RewardVideo& rv = *RewardVideo::_instance;
    rv.ButtonPressed(2);
    ads_.answer(0, false); // closed early
    // 12 frames are 0.2 s, twice the opening delay, so a lock opened by mistake would show by now.
    run.stepFrames(12);
    EXPECT_FALSE(unlocked(run, 2));
    rv.ButtonPressed(2);
    ads_.answer(1, true);
    // 3 frames are 0.05 s, still inside the 0.1 s delay. The 6 further frames below bring it to
    // 0.15 s.
    run.stepFrames(3);
    const zen::test::Picture locked =
        zen::test::rasterize(zen::UiSystem::current()->rebuild(), 720, 1280, glm::vec4(0.f, 0.f, 0.f, 1.f));
    (void)zen::test::dumpPng(locked, "shell_adlocks");
    EXPECT_FALSE(unlocked(run, 2)) << "opens after 0.1 s, not at once";
    run.stepFrames(6);
    EXPECT_TRUE(unlocked(run, 2));
    const zen::test::Picture open =
        zen::test::rasterize(zen::UiSystem::current()->rebuild(), 720, 1280, glm::vec4(0.f, 0.f, 0.f, 1.f));
    (void)zen::test::dumpPng(open, "shell_adlock2_open");
    EXPECT_NE(open.pixels, locked.pixels) << "the open lock looks the same";
    EXPECT_FALSE(unlocked(run, 1));
    EXPECT_FALSE(unlocked(run, 3));
    // Buttons count from 1 and the session table from 0, so lock 2 is entry 1.
    EXPECT_TRUE(GameSession::IsWatched(1));
    rv.ButtonPressed(2); // watched already: nothing is asked for
    // The count is still the two requests made above.
    EXPECT_EQ(ads_.pending.size(), 2u);

    // `rv` belongs to the scene being replaced and must not be used after this.
    UIHandler::ReloadCurrentScene();
    run.stepFrames(2);
    EXPECT_FALSE(unlocked(run, 2));
    EXPECT_FALSE(GameSession::IsWatched(1));
}

// Two requests are open at once and each has to remember its own lock. If the latest press
// decided, the first reward would open lock 3.
TEST_F(RewardTest, TheRewardOpensTheLockItsVideoWasFor) {
    zen::harness::Run run(options("5.Locked"));
    run.stepFrames(2);
    RewardVideo& rv = *RewardVideo::_instance;
    rv.ButtonPressed(1);
    rv.ButtonPressed(3); // tapped while the first video still plays
    ads_.answer(0, true);
    run.stepFrames(10);
    EXPECT_TRUE(unlocked(run, 1));
    EXPECT_FALSE(unlocked(run, 3));
    ads_.answer(1, true);
    run.stepFrames(10);
    EXPECT_TRUE(unlocked(run, 3));
}

TEST_F(RewardTest, WithoutAnyAdNothingOpensAndTheTestSwitchOpensWithoutOne) {
    // This has to come before the scene makes a request, and after SetUp, which points `fake` at
    // ads_.
    fake = nullptr; // the real orchestrator: not initialised, answers false at once
    zen::harness::Run run(options("5.Locked"));
    run.stepFrames(2);
    // A real click on the lock, so the path from input to request is covered as well, unlike the
    // direct ButtonPressed calls.
    click(run, "AdLock1");
    run.stepFrames(10);
    EXPECT_FALSE(unlocked(run, 1));
    RewardVideo::_instance->istest = true;
    click(run, "AdLock1");
    run.stepFrames(8);
    EXPECT_TRUE(unlocked(run, 1));
}

TEST(GameSession, AnIndexOutsideTheTableIsIgnored) {
    // There is no fixture here to clear the static table, so the test does it at both ends.
    GameSession::Discard();
    GameSession::Init(3);
    // The table has entries 0 to 2, so these are one below, one past the end and far outside.
    for (int bad : {-1, 3, 1000}) {
        GameSession::SetWatched(bad);
        EXPECT_FALSE(GameSession::IsWatched(bad)) << bad;
    }
    // A bad index must neither set another entry nor make the table grow.
    EXPECT_EQ(GameSession::hasWatchedRewardVideo, std::vector<bool>(3, false));
    GameSession::SetWatched(2);
    GameSession::Init(3); // the same length keeps the table
    EXPECT_TRUE(GameSession::IsWatched(2));
    GameSession::Init(4); // another length starts afresh
    EXPECT_FALSE(GameSession::IsWatched(2));
    GameSession::Discard();
}

TEST_F(ShellTest, StoredUnlockKeysOpenBoardsOnlyWhenTheyHoldOne) {
    toy(5, "38.ToysPopIt", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "Boards");
        UnlockToysFidgetAfterReward& u = s.spawn("Unlocks").add<UnlockToysFidgetAfterReward>();
        // The arrays count from 0, the object names from 1.
        for (int k = 0; k < 6; ++k) {
            zen::SceneObject& b = zen::ui::button(canvas, "Popit" + std::to_string(k + 1), "P");
            b.get<zen::Button>()->interactable = false;
            u.Popit[k] = b.get<zen::Button>();
            u.AdsBtn[k] = canvas.spawnChild("AdsBtn" + std::to_string(k + 1));
        }
    });
    zen::harness::RunOptions o = options("38.ToysPopIt");
    // Only the first key counts: the second holds 2, the third is spelled with a small u and the
    // fourth is a float. Boards 5 and 6 have no key at all.
    o.prefAssignments = {"toyspopit1Unlock=i:1", "toyspopit2Unlock=i:2", "toyspopit3unlock=i:1",
                         "toyspopit4Unlock=f:1"};
    zen::harness::Run run(o);
    run.stepFrames(2);
    const bool expected[] = {true, false, false, false, false, false};
    for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(run.find(("Popit" + n).c_str())->get<zen::Button>()->interactable, expected[k]) << n;
        // The ad button is the mirror of the board and goes away once the board is open.
        EXPECT_EQ(run.find(("AdsBtn" + n).c_str())->activeSelf(), !expected[k]) << n;
    }
}

TEST_F(ShellTest, TheChosenBeltSurvivesTheReload) {
    toy(5, "55.BreakingBelt", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "Belts");
        breakitemsunlock& b = s.spawn("BeltUnlock").add<breakitemsunlock>();
        b.AdsBtn1 = canvas.spawnChild("AdsBtn1");
        zen::SceneObject& belt2 = zen::ui::button(canvas, "Belt2Button", "2");
        belt2.get<zen::Button>()->interactable = false;
        b.belt2 = belt2.get<zen::Button>();
        for (int k = 0; k < 3; ++k) {
            b.belts.push_back(canvas.spawnChild("Belt" + std::to_string(k)));
            b.fogs.push_back(canvas.spawnChild("Fog" + std::to_string(k)));
            // The fogs start hidden, so an active Fog2 proves that the choice was applied to the
            // rebuilt scene.
            b.fogs.back()->setActive(false);
        }
    });
    // The choice is static, which is how it outlives the scene. ShellTest::reset() doesn't touch
    // it, so the test sets it back before and after.
    breakitemsunlock::beltNo = 0;
    zen::harness::RunOptions o = options("55.BreakingBelt");
    o.prefAssignments = {"beltbreak1Unlock=i:1"};
    zen::harness::Run run(o);
    run.stepFrames(2);
    // Restart replaces the scene, so the objects are looked up again by name afterwards.
    run.find("BeltUnlock")->get<breakitemsunlock>()->Restart(2);
    run.stepFrames(10);
    EXPECT_TRUE(run.find("Belt2")->activeSelf());
    EXPECT_TRUE(run.find("Fog2")->activeSelf());
    EXPECT_FALSE(run.find("Belt0")->activeSelf());
    EXPECT_TRUE(run.find("Belt2Button")->get<zen::Button>()->interactable);
    EXPECT_FALSE(run.find("AdsBtn1")->activeSelf());
    breakitemsunlock::beltNo = 0;
}
