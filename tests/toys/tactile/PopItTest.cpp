// The pop-it boards as a player meets them: presses, drags, finished boards, the depth each theme
// presses to, the stress meter, and the ad-locked boards.
#include "engine/ui/Button.h"
#include "shell/PrefKeys.h"
#include "shell/RewardVideo.h"
#include "shell/StressMeter.h"
#include "tests/toys/tactile/PopItRig.h"
#include "toys/tactile/AnimalFidget.h"
#include "toys/tactile/NoOfPops.h"
#include "toys/tactile/PopItAnimation.h"
#include "toys/tactile/RaycastMousePopIt.h"

#include <algorithm>

using namespace toys::tactile;
using namespace toys::tactile::test;

namespace {

// Two frames follow the load so that the caller looks at the state after the old scene's objects
// have been destroyed and their onDestroy has run.
void leaveTo(zen::harness::Run& run, const char* scene) {
    run.engine().loadScene(scene);
    run.stepFrames(2);
}

// Looks the component up afresh on each call. The reload test depends on this: the component it
// held before the reload is replaced by a new one with another id.
RaycastMousePopIt& twoBoard(zen::harness::Run& run) {
    return *run.find("PopIt")->get<RaycastMousePopIt>();
}
// Works for each scene built around an AnimalFidget object, so the toys, animal and kids scenes
// share it.
AnimalFidget& themed(zen::harness::Run& run) {
    return *run.find("AnimalFidget")->get<AnimalFidget>();
}

// Gives the screen points of a board's bubbles in child order. Pressed bubbles are dropped before
// `from` and `count` apply, so repeated calls walk along the board: once the first 4 are popped,
// asking for 3 from 0 gives the fifth to the seventh. Points are fixed when the call is made, so
// call it again after anything moves.
std::vector<zen::vec2> bubblesOf(const zen::SceneObject& board, size_t from = 0, size_t count = 1000) {
    std::vector<zen::vec2> out;
    for (size_t i = 0; i < board.childCount(); ++i) {
        const zen::SceneObject& c = board.child(i);
        // A match at position 0 is a prefix test, which leaves out children of the board that are
        // not bubbles.
        if (c.name().rfind("Bubble", 0) == 0 && !pressed(c))
            out.push_back(zen::Camera::main()->worldToScreenPoint(c.transform().position()));
    }
    // Clamped to the list's size, so a `from` past the end gives an empty list instead of an
    // iterator beyond it.
    out.erase(out.begin(), out.begin() + static_cast<long>(std::min(from, out.size())));
    if (out.size() > count)
        out.resize(count);
    return out;
}

} // namespace

// The first tap switches the bubble's collider off, so the second, longer one finds nothing to hit
// and neither the count nor the sound moves.
TEST_F(PopItTest, ABubbleFlipsOnceAndCountsOnce) {
    zen::harness::Run run(options("17.PopIt"));
    run.stepFrames(2);
    zen::SceneObject& bubble = at(run, "Board0Root/Board0/Bubble5");
    tap(run, screenOf(bubble));
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 1);
    EXPECT_TRUE(pressed(bubble));
    EXPECT_TRUE(bubble.get<PopItAnimation>()->enabled()) << "the press animation plays";
    EXPECT_FLOAT_EQ(bubble.transform().localPosition().z, RaycastMousePopIt::kBoard0PressedDepth);
    EXPECT_EQ(plays("pop"), 1);
    tap(run, screenOf(bubble), 5); // held over a pressed bubble for several frames
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 1);
    EXPECT_EQ(plays("pop"), 1);
}

// The count builds up over three steps on one board: 4 by dragging, 3 more with separate fingers
// for 7, then 1 more for 8. Each step asks for unpressed bubbles only, so no point is used twice.
TEST_F(PopItTest, DraggingAndSeveralFingersPressEveryBubbleMet) {
    zen::harness::Run run(options("17.PopIt"));
    run.stepFrames(2);
    zen::SceneObject& board = at(run, "Board0Root/Board0");
    drag(run, bubblesOf(board, 0, 4)); // a row, one bubble a frame
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 4);
    // The first four are pressed by now and left out, so these are the next three bubbles of the
    // board.
    const std::vector<zen::vec2> next = bubblesOf(board, 0, 3);
    std::ostringstream s;
    // All three fingers begin in the same frame, and each has its own id so that they are separate
    // touches and not one finger jumping about.
    for (size_t f = 0; f < next.size(); ++f)
        s << "0 touch " << f << " began " << next[f].x << ' ' << next[f].y << '\n';
    for (size_t f = 0; f < next.size(); ++f)
        s << "2 touch " << f << " ended " << next[f].x << ' ' << next[f].y << '\n';
    play(run, s.str(), 4);
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 7) << "three fingers at once pop three bubbles";
    // Seven bubbles are pressed, so the first one left is the eighth.
    const zen::vec2 one = bubblesOf(board, 0, 1)[0];
    std::ostringstream same;
    // The second finger lands 2 pixels to the right of the first, still over the same bubble.
    // Whichever is handled first switches the collider off, which leaves nothing for the other.
    same << "0 touch 0 began " << one.x << ' ' << one.y << "\n0 touch 1 began " << one.x + 2 << ' ' << one.y
         << "\n2 touch 0 ended " << one.x << ' ' << one.y << "\n2 touch 1 ended " << one.x << ' ' << one.y
         << '\n';
    play(run, same.str(), 4);
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 8) << "two fingers on one bubble pop it once";
}

// Multi-touch is a setting of the whole input system, not of a scene, so the themed scene has to
// hand it back when it is destroyed. Otherwise the two-board scene could no longer be played with
// several fingers.
TEST_F(PopItTest, TheThemedBoardsTakeOneFingerAndGiveMultiTouchBackOnLeaving) {
    zen::harness::Run run(options("38.ToysPopIt"));
    run.stepFrames(2);
    EXPECT_FALSE(zen::Input::system()->multiTouchEnabled);
    // Two different bubbles, so a second finger that did get through would show as a count of 2.
    const std::vector<zen::vec2> two = bubblesOf(*themed(run).Popit[0], 0, 2);
    std::ostringstream s;
    s << "0 touch 0 began " << two[0].x << ' ' << two[0].y << "\n0 touch 1 began " << two[1].x << ' '
      << two[1].y << "\n2 touch 0 ended " << two[0].x << ' ' << two[0].y << "\n2 touch 1 ended " << two[1].x
      << ' ' << two[1].y << '\n';
    play(run, s.str(), 4);
    EXPECT_EQ(themed(run).NoOfPopIts, 1);
    leaveTo(run, "MainMenu");
    EXPECT_TRUE(zen::Input::system()->multiTouchEnabled);
}

// Each board is filled to one bubble short, which must not start the flip, and then finished. The
// end of the flip is a scene reload, so the proof is a new component id together with a zero
// count.
TEST_F(PopItTest, TheTwoBoardPopItReloadsOneSecondAfterItsBoardIsDone) {
    const struct {
        int board;
        int bubbles;
    } cases[] = {{0, 24}, {1, 44}};
    // Each case builds its own run, so the count and the reload of one board cannot leak into the
    // other.
    for (const auto& c : cases) {
        zen::harness::Run run(options("17.PopIt"));
        run.stepFrames(2);
        if (c.board == 1)
            click(run, "ShowBoard1");
        const std::string root = "Board" + std::to_string(c.board) + "Root/Board" + std::to_string(c.board);
        zen::SceneObject& board = at(run, root);
        ASSERT_TRUE(board.activeInHierarchy());
        // Leaves one bubble: 23 pops on board 0 and 43 on board 1.
        drag(run, bubblesOf(board, 0, static_cast<size_t>(c.bubbles - 1)));
        EXPECT_EQ(twoBoard(run).NoOfPopIts, c.bubbles - 1) << "board " << c.board;
        EXPECT_FALSE(twoBoard(run).Flip[0]->enabled());
        // The id is kept by value because the component itself goes away with the reload. A zero
        // count alone would not tell a reload from a reset in place.
        const zen::ObjectId before = twoBoard(run).id();
        // With no settle frames this runs two frames, the press and the lift, so the last pop is
        // one frame old when the call returns.
        drag(run, bubblesOf(board, 0, 1), 0);
        EXPECT_TRUE(twoBoard(run).Flip[0]->enabled() && twoBoard(run).Flip[1]->enabled())
            << "both boards flip";
        // That makes 51 frames since the last pop, and the 15 below bring it to 66, so the reload
        // has to fall between the two.
        run.stepFrames(50);
        EXPECT_TRUE(twoBoard(run).id() == before) << "not before a second";
        run.stepFrames(15);
        EXPECT_FALSE(twoBoard(run).id() == before) << "board " << c.board << ": the scene reloads";
        EXPECT_EQ(twoBoard(run).NoOfPopIts, 0);
        // Found again by its path, because `board` belonged to the scene that has been replaced.
        EXPECT_FALSE(pressed(at(run, "Board0Root/Board0/Bubble0")));
    }
}

// The total is chosen to lie between the two limits: 20 + 5 = 25 is past the 24 that finish board
// 0 but short of the 44 that finish board 1. A check against the wrong board's limit would start
// the flip here.
TEST_F(PopItTest, ChangingTheShownBoardKeepsTheCount) {
    zen::harness::Run run(options("17.PopIt"));
    run.stepFrames(2);
    drag(run, bubblesOf(at(run, "Board0Root/Board0"), 0, 20));
    click(run, "ShowBoard1");
    drag(run, bubblesOf(at(run, "Board1Root/Board1"), 0, 5));
    EXPECT_EQ(twoBoard(run).NoOfPopIts, 25);
    EXPECT_FALSE(twoBoard(run).Flip[0]->enabled()) << "board 1 is done at 44, whatever board 0 counted";
    EXPECT_FLOAT_EQ(at(run, "Board1Root/Board1/Bubble0").transform().localPosition().z,
                    RaycastMousePopIt::kBoard1PressedDepth);
}

TEST_F(PopItTest, EachThemedSceneSetsItsOwnPressDepth) {
    // Another index running the themed boards ignores every hit.
    zen::SceneCatalogue::registerScene(40, "40.Elsewhere", buildToysPopIt);
    // `counts` says whether a press registers at all and `moves` whether the bubble also sinks.
    // Where it does not sink, the depth is unused and z is compared with its resting value.
    const struct {
        const char* scene;
        bool counts;
        bool moves;
        float depth;
    } cases[] = {
        {"38.ToysPopIt", true, true, AnimalFidget::kToysPressedDepth},
        {"37.AnimalPopIt", true, true, AnimalFidget::kAnimalPressedDepth},
        {"33.KidsPopIt", true, false, 0.f},
        {"40.Elsewhere", false, false, 0.f},
    };
    for (const auto& c : cases) {
        zen::harness::Run run(options(c.scene));
        run.stepFrames(2);
        zen::SceneObject& board = *themed(run).Popit[0];
        zen::SceneObject& bubble = *board.get<NoOfPops>()->AllPopIts[4];
        // Taken as a copy before the tap, since the position read afterwards has already changed
        // in the scenes that press bubbles in.
        const zen::vec3 rest = bubble.transform().localPosition();
        tap(run, screenOf(bubble));
        EXPECT_EQ(themed(run).NoOfPopIts, c.counts ? 1 : 0) << c.scene;
        EXPECT_EQ(pressed(bubble), c.counts) << c.scene;
        const zen::vec3 now = bubble.transform().localPosition();
        // Only z may change: a press that rewrote x or y would shift the bubble out of its place
        // on the board.
        EXPECT_FLOAT_EQ(now.x, rest.x) << c.scene;
        EXPECT_FLOAT_EQ(now.y, rest.y) << c.scene;
        EXPECT_FLOAT_EQ(now.z, c.moves ? c.depth : rest.z) << c.scene;
    }
}

// Follows one reset through its two halves: the bubbles come back at half a second, and play opens
// again at one second. The scene is not reloaded, so the references taken at the start stay good
// to the end.
TEST_F(PopItTest, AFinishedThemedBoardClapsFlipsAndComesBackInPlace) {
    zen::harness::Run run(options("37.AnimalPopIt"));
    run.stepFrames(2);
    AnimalFidget& fidget = themed(run);
    zen::SceneObject& board = *fidget.Popit[0];
    NoOfPops& pops = *board.get<NoOfPops>();
    // Each point pops one bubble, and the last pop starts the reset in the same frame. Only the
    // frame of the lift comes after it.
    drag(run, bubblesOf(board), 0);
    EXPECT_EQ(plays("applause"), 1);
    EXPECT_TRUE(fidget.confetti.systems[0]->isPlaying()) << "confetti";
    EXPECT_FALSE(fidget.interactable);
    EXPECT_EQ(fidget.NoOfPopIts, 0);
    EXPECT_TRUE(board.get<PopItAnimation>()->enabled()) << "the board flips";
    // Runs four frames in all, which count towards the half-second: 1 for the lift, 4 here and 28
    // below make 33 since the last pop.
    tap(run, screenOf(*pops.AllPopIts[0]), 2); // all pressed, and presses are ignored anyway
    run.stepFrames(28);                        // just past the half-second
    int restored = 0;
    for (const auto& b : pops.AllPopIts)
        restored += pressed(*b) ? 0 : 1;
    EXPECT_EQ(restored, pops.noofpopits) << "restored halfway through the flip";
    EXPECT_FALSE(fidget.interactable);
    // Now 63 frames since the last pop, just past the full second.
    run.stepFrames(30);
    EXPECT_TRUE(fidget.interactable);
    EXPECT_TRUE(board.activeInHierarchy());
    EXPECT_FALSE(board.get<PopItAnimation>()->enabled());
    EXPECT_FALSE(fidget.Clapping->isPlaying());
    // The whole resting state is checked, since a bubble left sunk, scaled or with its animation
    // running would show on the next round.
    for (const auto& b : pops.AllPopIts) {
        EXPECT_FLOAT_EQ(b->transform().localPosition().z, pops.ZPosition);
        EXPECT_EQ(b->transform().localScale(), zen::vec3(1.f));
        EXPECT_FALSE(b->get<PopItAnimation>()->enabled());
    }
    // A pop that counts proves that the colliders are back and that the board takes input again,
    // not just that it looks restored.
    tap(run, screenOf(*pops.AllPopIts[0]));
    EXPECT_EQ(fidget.NoOfPopIts, 1) << "the fresh board plays again";
}

// Unlike the other themed boards, this one stays playable while it flips. The test pops a bubble
// after the restore but before the flip ends, and expects both the count and the pressed bubble to
// survive the end of the reset.
TEST_F(PopItTest, TheKidsBoardFlipsBackToItsLayoutAndKeepsCountingMeanwhile) {
    // Set before the run is built so that it holds from the scene's first frame. SetUp puts it
    // back to false for the next test.
    shell::LoadSceneSplash::LowEndDevices = true;
    zen::harness::Run run(options("33.KidsPopIt"));
    run.stepFrames(2);
    AnimalFidget& fidget = themed(run);
    NoOfPops& pops = *fidget.Popit[0]->get<NoOfPops>();
    ASSERT_EQ(pops.AllPopIts.size(), 11u);
    // Knocked out of place and out of size: the reset puts it back all the same.
    pops.AllPopIts[3]->transform().setLocalPosition(NoOfPops::kKidsPoses[3].position +
                                                    zen::vec3(0.2f, 0.1f, 0.1f));
    pops.AllPopIts[3]->transform().setLocalScale(zen::vec3(1.2f));
    // The points are taken after bubble 3 was moved, so the finger goes to where it is now. A
    // point from its layout position could miss it and leave the board unfinished.
    std::vector<zen::vec2> points;
    for (const auto& b : pops.AllPopIts)
        points.push_back(screenOf(*b));
    drag(run, points, 0);
    EXPECT_EQ(plays("applause"), 1);
    EXPECT_FALSE(fidget.confetti.systems[0]->isPlaying()) << "no confetti on a low-end device";
    EXPECT_TRUE(fidget.Flip[0]->enabled());
    EXPECT_TRUE(fidget.interactable) << "the kids reset leaves the board playable";
    run.stepFrames(35); // past the restore at 0.5 s
    // Compared exactly, not within a tolerance: the reset writes the stored pose back instead of
    // undoing the displacement.
    for (int i = 0; i < 11; ++i) {
        const auto& b = *pops.AllPopIts[static_cast<size_t>(i)];
        EXPECT_FALSE(pressed(b)) << i;
        EXPECT_EQ(b.transform().localPosition(), NoOfPops::kKidsPoses[i].position) << i;
        EXPECT_EQ(b.transform().localScale(), zen::vec3(NoOfPops::kKidsPoses[i].scale)) << i;
    }
    tap(run, screenOf(*pops.AllPopIts[4]), 1); // one frame: the board turns under a held finger
    // About 69 frames after the last pop of the first round (1 for the lift, 35, 3 for the tap and
    // 30), so the flip has ended.
    run.stepFrames(30);
    EXPECT_FALSE(fidget.Flip[0]->enabled());
    EXPECT_EQ(fidget.NoOfPopIts, 1) << "a pop during the flip counts towards the next board";
    EXPECT_EQ(std::count_if(pops.AllPopIts.begin(), pops.AllPopIts.end(),
                            [](const auto& b) { return pressed(*b); }),
              1)
        << "and its bubble stays pressed through the end of the flip";
}

// The meter drains only in frames with no finger held, which makes its value countable: one rise
// for each pop and one drain for each free frame.
TEST_F(PopItTest, TheStressMeterRisesPerPopAndDrainsWhenUntouched) {
    zen::harness::Run run(options("38.ToysPopIt"));
    run.stepFrames(2);
    AnimalFidget& fidget = themed(run);
    shell::StressMeter& meter = *fidget.meter;
    EXPECT_EQ(meter.Knob->texture, meter.Emojis[0]);
    // Six frames with the finger down give six pops, and then the lift gives one free frame.
    drag(run, bubblesOf(*fidget.Popit[0], 0, 6), 0);
    // No drain while held: only the frame of the lift drains.
    EXPECT_NEAR(meter.value(), 6 * (meter.DecreasePoint + 0.05f) - meter.DecreasePoint, 1e-4f);
    EXPECT_EQ(meter.Knob->texture, meter.Emojis[1]);
    const float risen = meter.value();
    run.stepFrames(40);
    EXPECT_NEAR(meter.value(), risen - 40 * meter.DecreasePoint, 1e-4f);
    // Far more drains than the value needs, so the exact zero shows that the meter stops there and
    // does not go negative.
    run.stepFrames(400);
    EXPECT_EQ(meter.value(), 0.f);
    EXPECT_EQ(meter.Knob->texture, meter.Emojis[0]);
}

// Three pops are left on board 0 before the switch. They must not count towards board 1, and they
// must be gone when board 0 is shown again.
TEST_F(PopItTest, ChoosingABoardShowsItAndMarksItsButton) {
    zen::harness::Run run(options("37.AnimalPopIt"));
    run.stepFrames(2);
    AnimalFidget& fidget = themed(run);
    // The button of the board on show cannot be pressed, from the first frames on.
    EXPECT_FALSE(fidget.Btns[0]->interactable);
    drag(run, bubblesOf(*fidget.Popit[0], 0, 3));
    click(run, "BoardButton1");
    EXPECT_EQ(fidget.pop, 1);
    EXPECT_EQ(fidget.NoOfPopIts, 0);
    EXPECT_TRUE(fidget.Popit[1]->activeInHierarchy());
    EXPECT_FALSE(fidget.Popit[0]->activeInHierarchy());
    EXPECT_TRUE(fidget.Btns[0]->interactable);
    EXPECT_FALSE(fidget.Btns[1]->interactable);
    EXPECT_EQ(plays("click"), 1);
    click(run, "BoardButton0");
    for (const auto& b : fidget.Popit[0]->get<NoOfPops>()->AllPopIts)
        EXPECT_FALSE(pressed(*b)) << "showing an animal board restores it";
}

// Goes through both answers to a video. An early close leaves the lock in place, so the next tap
// asks again; a full watch removes it, and the button below then needs a tap of its own to choose
// the board.
TEST_F(PopItTest, ALockedBoardOpensOnlyWhenItsVideoIsEarned) {
    zen::harness::Run run(options("38.ToysPopIt"));
    run.stepFrames(2);
    AnimalFidget& fidget = themed(run);
    std::vector<ads::AdCallback> asked;
    // Keeps each callback instead of showing a video, so the test decides when and how it is
    // answered.
    shell::RewardVideo::_instance->requestRewarded = [&](ads::AdCallback cb) {
        asked.push_back(std::move(cb));
    };
    click(run, "BoardButton2");
    EXPECT_EQ(fidget.pop, 0) << "the lock takes the tap";
    ASSERT_EQ(asked.size(), 1u);
    asked[0](false); // closed early
    run.stepFrames(12);
    click(run, "BoardButton2");
    // A second request proves that the lock still takes the tap after the early close.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(fidget.pop, 0);
    asked[1](true);
    run.stepFrames(12);
    EXPECT_FALSE(run.find("AdLock1")->activeSelf());
    click(run, "BoardButton2");
    EXPECT_EQ(fidget.pop, 2);
    EXPECT_TRUE(fidget.Popit[2]->activeInHierarchy());
}

// Each key has to open its own lock and leave the others shut, so every lock of the scene is
// checked and not just the one named.
TEST_F(PopItTest, StoredUnlockKeysOpenTheirBoardsAtStart) {
    const struct {
        const char* scene;
        const char* key;
        int lock;
    } cases[] = {
        {"37.AnimalPopIt", "animalpopit2Unlock", 2},
        {"38.ToysPopIt", "toyspopit1Unlock", 1},
        {"38.ToysPopIt", "toyspopit6Unlock", 6},
    };
    for (const auto& c : cases) {
        zen::harness::RunOptions o = options(c.scene);
        // Passed in with the options because the locks read their keys when the scene starts.
        o.prefAssignments = {std::string(c.key) + "=i:1"};
        zen::harness::Run run(o);
        run.stepFrames(2);
        // The animal scene has 2 locks and the toys scene 6.
        for (int lock = 1; lock <= (std::string(c.scene) == "37.AnimalPopIt" ? 2 : 6); ++lock)
            EXPECT_EQ(run.find(("AdLock" + std::to_string(lock)).c_str())->activeSelf(), lock != c.lock)
                << c.key << " lock " << lock;
        // Board 0 has no lock, so lock n covers button n + 1: opening lock 2 makes BoardButton3
        // choose board 3.
        click(run, "BoardButton" + std::to_string(c.lock + 1));
        EXPECT_EQ(themed(run).pop, c.lock + 1) << c.key;
    }
}
