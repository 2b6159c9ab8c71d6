// The shell's small behaviours around device services: screenshot sharing, the contact sound's
// input block, and the play-time tracker.
#include "engine/prefs/Prefs.h"
#include "engine/services/ScreenshotShare.h"
#include "shell/Ball.h"
#include "shell/PlaytimeTracker.h"
#include "shell/ShareScreenshot.h"
#include "shell/ShowTUTHandBall.h"
#include "shell/SoundHandler.h"
#include "tests/shell/ShellRig.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace shell;
using namespace shell::test;

TEST_F(ShellTest, AShareWritesTheWholeFileBeforeOfferingItAndTwoTapsShareOnce) {
    ::setenv("XDG_PICTURES_DIR", dir_.c_str(), 1);
    int captures = 0;
    // Stands in for reading the screen: 8 by 8 pixels of 4 bytes, all 200. The counter shows how
    // many captures were really made.
    ShareScreenshot::capture = [&captures]() -> std::optional<zen::RgbaImage> {
        ++captures;
        zen::RgbaImage img;
        img.width = img.height = 8;
        img.pixels.assign(8 * 8 * 4, 200);
        return img;
    };
    InSceneShellOptions o;
    o.share = true;
    toy(5, "5.Toy", {}, o);
    zen::harness::Run run(options("5.Toy"));
    run.stepFrames(2);
    std::vector<uint8_t> seenAtOffer;
    // The file is read at the very moment it is offered, so one still being written would come out
    // short.
    const int sub =
        zen::ScreenshotShare::current().offered.subscribe([&seenAtOffer](const std::string& file) {
            std::ifstream in(file, std::ios::binary);
            seenAtOffer.assign(std::istreambuf_iterator<char>(in), {});
        });
    auto* share = run.find("ShareButton")->get<ShareScreenshot>();
    share->shareScreenshot();
    share->shareScreenshot(); // the same frame
    run.stepFrames(3);
    // The second tap came while the first share was under way, so it must not have captured again.
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(share->sharesDone(), 1);
    EXPECT_FALSE(share->isProcessing);
    ASSERT_FALSE(seenAtOffer.empty());
    EXPECT_TRUE(zen::ScreenshotShare::isPng(seenAtOffer));
    // Encoding the same pixels gives the size to expect. This calls the capture hook once more, so
    // it has to stay after the check on `captures`.
    auto decoded = zen::ScreenshotShare::encodePng(*ShareScreenshot::capture());
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(seenAtOffer.size(), decoded.value().size()) << "offered before the file was complete";
    // The subscription and the capture hook both refer to locals of this test and would outlive
    // them.
    zen::ScreenshotShare::current().offered.unsubscribe(sub);
    ShareScreenshot::capture = {};
    ::unsetenv("XDG_PICTURES_DIR");
}

TEST_F(ShellTest, TheContactSoundWaitsASecondAndAlwaysGivesInputBack) {
    // The input block must end both when it runs out and when its scene is left in the middle of
    // it.
    for (const bool leaveInsideTheBlock : {false, true}) {
        reset();
        toy(5, "5.Toy", [](zen::Scene& s) {
            zen::SceneObject& o = s.spawn("Hit");
            zen::AudioSource& src = o.add<zen::AudioSource>();
            src.setClip("pop");
            o.add<SoundHandler>().Sound = src;
        });
        toy(6, "6.Other");
        zen::harness::Run run(options("5.Toy"));
        run.stepFrames(2);
        SoundHandler* h = run.find("Hit")->get<SoundHandler>();
        h->contact();
        EXPECT_TRUE(zen::Input::enabled()) << "no sound, and no block, in the first second";
        EXPECT_FALSE(h->Sound->isPlaying());
        // With the 2 frames above this passes the first second, so the next contact counts.
        run.stepFrames(60);
        h->contact();
        EXPECT_TRUE(h->Sound->isPlaying());
        EXPECT_FALSE(zen::Input::enabled());
        if (leaveInsideTheBlock) {
            // From here `h` points into an unloaded scene and must not be used.
            run.engine().loadScene("6.Other");
            run.stepFrames(1);
            EXPECT_EQ(sceneName(run), "6.Other");
        } else {
            // 8 frames, about 0.13 s, are enough for the block to run out by itself.
            run.stepFrames(8);
        }
        EXPECT_TRUE(zen::Input::enabled()) << (leaveInsideTheBlock ? "left the scene" : "stayed");
    }
}

TEST_F(ShellTest, PlaytimeIsStoredWhenTheAppGoesToTheBackground) {
    toy(5, "5.Toy", [](zen::Scene& s) { s.spawn("Playtime").add<PlaytimeTracker>(); });
    zen::harness::Run run(options("5.Toy", path("play.db")));
    // 121 frames are about 2 s, and the count starts at 1 s, which gives the 3 s expected.
    run.stepFrames(121);
    // Pausing has to store the total at once, since an app in the background may not run again.
    run.engine().setApplicationPaused(true);
    EXPECT_NEAR(zen::Prefs::current().getFloat("TotalPlaytime"), 3.f, 0.05f); // starts at 1 s
    auto* t = run.find("Playtime")->get<PlaytimeTracker>();
    EXPECT_FALSE(t->isTracking);
    run.engine().setApplicationPaused(false);
    EXPECT_TRUE(t->isTracking);

    // Fractions of a second are dropped, so 59.9 stays at 59. 86399 is 23 * 3600 + 59 * 60 + 59,
    // and a negative time reads as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.f, "00:00:00"},    {59.9f, "00:00:59"},   {61.f, "00:01:01"},
                 {3600.f, "01:00:00"}, {86399.f, "23:59:59"}, {-5.f, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PlaytimeTracker::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(ShellTest, TheTutorialHandFollowsTheBallUnlessInKnifeMode) {
    for (const bool knife : {false, true}) {
        reset();
        toy(5, "5.Hoop", [knife](zen::Scene& s) {
            zen::SceneObject& hand = s.spawn("Hand");
            hand.transform().setPosition(zen::vec3(0.f, 2.f, 0.f));
            ShowTUTHandBall& tut = s.spawn("Tutorial").add<ShowTUTHandBall>();
            tut.handtut = hand;
            tut.useKnifeMode = knife;
        });
        zen::harness::Run run(options("5.Hoop"));
        run.stepFrames(2);
        zen::SceneObject* hand = run.find("Hand");
        // Read early, while the hand is still near the low end of its travel, which runs from -0.5
        // to 4.5.
        const float startY = hand->transform().position().y;
        run.stepFrames(18);
        auto* tut = run.find("Tutorial")->get<ShowTUTHandBall>();
        EXPECT_TRUE(tut->isTuTShow);
        if (knife) {
            // In knife mode the hand grows instead of travelling.
            EXPECT_GT(hand->transform().localScale().x, 1.f);
        } else {
            EXPECT_LT(startY, 0.f); // from 2 - 2.5 up towards 2 + 2.5
            EXPECT_GT(hand->transform().position().y, startY + 1.f);
        }
        Ball::OnBallThrown.invoke();
        run.stepFrames(1);
        // A throw hides the hand in ball mode. In knife mode it has to stay.
        EXPECT_EQ(hand->activeSelf(), knife) << (knife ? "knife" : "ball");
        Ball::OnBallReset.invoke();
        run.stepFrames(1);
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_TRUE(tut->isTuTShow);
    }
    // The events are static and each run has ended with its pass, so a listener still registered
    // would point to a destroyed object.
    EXPECT_TRUE(Ball::OnBallThrown.empty()) << "listeners left behind by unloaded scenes";
}
