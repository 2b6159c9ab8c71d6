// The simpler loaders scenes use: the legacy popup loader and the fill-driven label.
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "shell/Loader.h"
#include "shell/Loading.h"
#include "shell/SafeAreaHandler.h"
#include "shell/ViewportScaler.h"
#include "shell/loadingtext.h"
#include "tests/shell/ShellRig.h"

using namespace shell;
using namespace shell::test;

TEST_F(ShellTest, TheLegacyPopupShowsOnceWhenTheBarReachesTenThenTheLoaderFinishes) {
    zen::SceneCatalogue::registerScene(5, "5.Popup", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "Canvas");
        zen::SceneObject& bar = zen::ui::slider(canvas, "Bar", 4.f, 16.f, 4.f);
        zen::SceneObject& popup = canvas.spawnChild("Popup");
        popup.setActive(false);
        zen::SceneObject& text = zen::ui::label(canvas, "Percent", "");
        Loading& l = canvas.spawnChild("Loader").add<Loading>();
        l.loadingSlider = bar.get<zen::Slider>();
        l.popUp = popup;
        l.percentText = text.get<zen::Label>();
        // Rounding adds up over the steps, so the loader has to test for reaching 10, not for
        // being equal to it.
        l.loadingSpeed = 0.1f; // 4 + 0.1 * 60 is not 10 in floats
    });
    zen::harness::Run run(options("5.Popup"));
    auto* loader = run.find("Loader")->get<Loading>();
    int framesToPopup = 0;
    // The climb from 4 to 10 takes about 60 frames. The limit of 600 turns a popup that never
    // shows into a failure instead of an endless loop.
    while (!run.find("Popup")->activeSelf() && framesToPopup < 600) {
        run.stepFrames(1);
        ++framesToPopup;
    }
    ASSERT_TRUE(run.find("Popup")->activeSelf()) << "the popup never showed";
    // The bar may overshoot by less than one step, so the value held lies between 10 and about
    // 10.1.
    const float held = run.find("Bar")->get<zen::Slider>()->value();
    EXPECT_GE(held, 10.f);
    EXPECT_LT(held, 10.f + 0.1f + 1e-4f) << "shown at the first step that reached 10";
    run.stepFrames(60);
    EXPECT_FLOAT_EQ(run.find("Bar")->get<zen::Slider>()->value(), held) << "waits while the popup is open";
    loader->closePopup();
    // The remaining 6 units need about 60 frames at 0.1 each. The rest of the four seconds gives a
    // wrongly repeated popup time to show and the loader time to switch itself off and put the bar
    // back to 4.
    run.stepFrames(4 * 60);
    EXPECT_FALSE(run.find("Popup")->activeSelf()) << "shown a second time";
    EXPECT_FALSE(run.find("Loader")->activeSelf());
    EXPECT_FLOAT_EQ(run.find("Bar")->get<zen::Slider>()->value(), 4.f);
}

TEST_F(ShellTest, TheFillLabelLoadsItsTargetOnlyAtAHundredPercent) {
    toy(6, "6.Target");
    zen::SceneCatalogue::registerScene(5, "5.Fill", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "Canvas");
        zen::SceneObject& o = canvas.spawnChild("Fill");
        o.add<zen::Image>().fillAmount = 0.f;
        loadingtext& t = o.add<loadingtext>();
        t.loading_text = zen::ui::label(canvas, "Text", "").get<zen::Label>();
        t.loadlevelname = "6.Target";
    });
    zen::harness::Run run(options("5.Fill"));
    zen::Image* fill = run.find("Fill")->get<zen::Image>();
    // Each step sets a fill and gives the label and the active scene expected for it. 0.999 must
    // read "99%", which shows that the percentage is cut off and not rounded, and that a nearly
    // full bar does not load the target.
    const struct {
        float fill;
        const char* text;
        const char* scene;
    } steps[] = {{0.5f, "50%", "5.Fill"}, {0.999f, "99%", "5.Fill"}, {1.f, "100%", "6.Target"}};
    for (const auto& s : steps) {
        // `fill` belongs to 5.Fill and must not be touched once that scene has been left.
        if (sceneName(run) == "5.Fill") {
            fill->fillAmount = s.fill;
            run.stepFrames(1);
            // A full bar may change the scene within this very frame, and the label is gone with
            // the old scene, so the text is checked only while 5.Fill is still active.
            if (sceneName(run) == "5.Fill") {
                EXPECT_EQ(run.find("Text")->get<zen::Label>()->text, s.text);
            }
        }
        // A second frame gives a requested scene change time to take effect.
        run.stepFrames(1);
        EXPECT_EQ(sceneName(run), s.scene) << s.fill;
    }
}

TEST_F(ShellTest, TheWelcomeLoaderSkipsToLoadingOnceConsentWasGiven) {
    for (const int firstTimeInstall : {0, 1}) {
        // Both passes run in one test, so the static state left by the first has to be cleared
        // before the second.
        reset();
        zen::SceneCatalogue::registerScene(5, "5.Welcome", [](zen::Scene& s) {
            Loader& l = s.spawn("Loader").add<Loader>();
            l.Welcome = s.spawn("Welcome");
            l.PrivacyPanel = s.spawn("Privacy");
            l.Loading = s.spawn("Loading");
            // Both panels start hidden, so whichever is active later was opened by the loader.
            l.PrivacyPanel->setActive(false);
            l.Loading->setActive(false);
        });
        zen::harness::RunOptions o = options("5.Welcome");
        // The preference is in place before the scene starts, in the form "FirstTimeInstall=i:1",
        // where i marks an integer.
        o.prefAssignments = {"FirstTimeInstall=i:" + std::to_string(firstTimeInstall)};
        zen::harness::Run run(o);
        run.stepFrames(2);
        const bool accepted = firstTimeInstall != 0;
        EXPECT_EQ(run.find("Privacy")->activeSelf(), !accepted) << firstTimeInstall;
        EXPECT_EQ(run.find("Loading")->activeSelf(), accepted) << firstTimeInstall;
        if (!accepted) {
            EXPECT_FALSE(run.find("Welcome")->activeSelf());
            // Accepting must store the consent as well as swap the panels, so that the next start
            // takes the path of the second pass.
            run.find("Loader")->get<Loader>()->PrivacyAccepted();
            EXPECT_EQ(zen::Prefs::current().getInt("FirstTimeInstall"), 1);
            EXPECT_TRUE(run.find("Loading")->activeSelf());
            EXPECT_FALSE(run.find("Privacy")->activeSelf());
        }
    }
}

TEST(ViewportScaler, LetterboxesToTheTargetAspect) {
    // The result is x, y, width and height as fractions of the screen. A 16:9 screen with a 9:16
    // target keeps the full height and a width of (9/16) / (16/9) = 81/256, about 0.316, with the
    // remainder split evenly on both sides. For screen 0.5 and target 1 the height shrinks to 0.5
    // and starts at 0.25. A target of zero gives the whole screen.
    const struct {
        float screen, target;
        zen::vec4 expected;
    } cases[] = {
        {9.f / 16.f, 9.f / 16.f, {0.f, 0.f, 1.f, 1.f}},
        {16.f / 9.f,
         9.f / 16.f,
         {(1.f - 81.f / 256.f) * 0.5f, 0.f, 81.f / 256.f, 1.f}}, // bars left and right
        {0.5f, 1.f, {0.f, 0.25f, 1.f, 0.5f}},                    // bars top and bottom
        {1.f, 0.f, {0.f, 0.f, 1.f, 1.f}},                        // bad target
    };
    for (const auto& c : cases) {
        const zen::vec4 v = ViewportScaler::letterbox(c.screen, c.target);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << c.screen << " / " << c.target << " [" << i << "]";
    }
}

TEST_F(ShellTest, TheSafeAreaIsAppliedAgainWhenItOrTheOrientationChanges) {
    // x, y, width and height in pixels. On a 720 by 1280 screen the upper edge is 40 + 1180 =
    // 1220, so the vertical anchors become 40/1280 and 1220/1280.
    zen::vec4 safe(0.f, 40.f, 720.f, 1180.f);
    // The lambda holds a reference, so assigning to `safe` later changes what the handler reads on
    // its next update.
    SafeAreaHandler::safeAreaSource = [&safe] { return safe; };
    zen::SceneCatalogue::registerScene(5, "5.Safe", [](zen::Scene& s) {
        zen::SceneObject& canvas = zen::ui::canvas(s, "Canvas");
        zen::SceneObject& area = canvas.spawnChild("Area");
        area.add<zen::RectTransform>();
        area.add<SafeAreaHandler>();
    });
    zen::harness::Run run(options("5.Safe"));
    run.stepFrames(1);
    auto* rt = run.find("Area")->get<zen::RectTransform>();
    EXPECT_NEAR(rt->anchorMin.y, 40.f / 1280.f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.y, 1220.f / 1280.f, 1e-6f);
    // Now the sides are inset too: 30 + 660 = 690, which gives horizontal anchors of 30/720 and
    // 690/720.
    safe = zen::vec4(30.f, 40.f, 660.f, 1180.f);
    run.stepFrames(1);
    EXPECT_NEAR(rt->anchorMin.x, 30.f / 720.f, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.x, 690.f / 720.f, 1e-6f);
    // The same safe area, a new orientation: applied again (an edit in between is overwritten).
    rt->anchorMin = zen::vec2(0.f);
    // The pixels stay the same but the width they are divided by is now 1280, so the left anchor
    // falls from 30/720 to 30/1280.
    zen::UiSystem::current()->setScreenSize(zen::vec2(1280.f, 720.f));
    run.stepFrames(1);
    EXPECT_NEAR(rt->anchorMin.x, 30.f / 1280.f, 1e-6f);
    // The source is static and still refers to the local `safe`, so it has to be cleared before
    // the test returns.
    SafeAreaHandler::safeAreaSource = {};
}
