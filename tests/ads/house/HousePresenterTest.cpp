// House ads as a player meets them: taps through the real pointer routing, frames on a fixed clock.
#include "ads/house/HousePresenter.h"

#include "ads/house/HouseAdHost.h"
#include "ads/house/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/services/Opener.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using ads::house::HousePresenter;
using ads::sdk::AdFormat;
using ads::sdk::HouseCreative;
using zen::vec2;

namespace {

// The creative carries no link, so its call to action reports the click directly. A test that
// needs the parental gate sets the link itself.
HouseCreative creative(std::string title = "Pop It") {
    return {std::move(title), "Press every bubble, then flip the board.", "Play", 2, 0xFF8FAB, 4.5f};
}

// What the owner of a card heard back.
struct Heard {
    // The returned functions write into this very object through its address, so the counts can be
    // read while a card is still up. Counting the calls, instead of keeping a flag, shows a
    // callback that came twice.
    int closed = 0, clicked = 0;
    bool earned = false;
    std::function<void(bool)> onClosed() {
        return [this](bool e) {
            ++closed;
            // Holds the value of the latest close only, so it says something just when closed is
            // 1.
            earned = e;
        };
    }
    // Collapsible ads report their end without a reward, so this counts in closed and leaves
    // earned alone.
    std::function<void()> onCollapsed() {
        return [this] { ++closed; };
    }
    std::function<void()> onClicked() {
        return [this] { ++clicked; };
    }
};

// What a world behaviour sees of the pointer.
struct WorldPointer : zen::Behaviour {
    int downs = 0;
    // The button counts as down only in the frame of the press, so this adds one per tap that
    // reaches the world, however long the button is held.
    void onUpdate() override { downs += zen::Input::getMouseButtonDown(0) ? 1 : 0; }
};

// What a world behaviour sees of the back key.
struct WorldBackKey : zen::Behaviour {
    int presses = 0;
    // One per press that the scene can see; a press that a card has taken must leave it unchanged.
    void onUpdate() override { presses += zen::Input::getKeyDown(zen::KeyCode::Escape) ? 1 : 0; }
};

// A whole engine with input, UI and tweens but no app around it. The tests push pointer and key
// events into the input system and run frames, so a tap takes the same route through hit testing
// as a player's.
struct Rig {
    zen::Engine engine;
    zen::InputSystem* input = nullptr;
    zen::UiSystem* ui = nullptr;
    // Declared after the engine, so it is destroyed before it: the presenter must be able to take
    // its cards down while their scenes still exist.
    std::unique_ptr<HousePresenter> ads;

    Rig() {
        input = &engine.addSystem(std::make_unique<zen::InputSystem>());
        ui = &engine.addSystem(std::make_unique<zen::UiSystem>());
        engine.addSystem(std::make_unique<zen::TweenSystem>());
        // Made after the systems were added, so input, UI and tweens are there for the first card.
        ads = std::make_unique<HousePresenter>();
        frames(1);
    }
    // The time scale is global, so a test that paused the game would otherwise stop the clock for
    // the tests after it.
    ~Rig() { zen::Time::setTimeScale(1.f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    // Rounds to whole frames at 60 a second: 4.85 s are 291 frames and 5.2 s are 312.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    void key(zen::KeyCode k) {
        input->push(zen::input::KeyTap{k});
        frames(1);
    }
    void tapAt(vec2 p) {
        // The move comes first so that the press happens at the new point. Press and release go
        // into separate frames, so each frame sees one change of the button.
        input->push(zen::input::PointerMove{p});
        input->push(zen::input::PointerDown{p, 0});
        frames(1);
        input->push(zen::input::PointerUp{0});
        frames(1);
    }
    // Taps the centre of the named element, as `click NAME` does.
    void tap(const std::string& name) {
        zen::SceneObject* o = engine.find(name);
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // next check.
        ASSERT_NE(o, nullptr) << name;
        std::optional<vec2> at = ui->locate(*o);
        ASSERT_TRUE(at.has_value()) << name << " is not on screen";
        tapAt(*at);
    }
    [[nodiscard]] zen::UiRect rectOf(const std::string& name) {
        zen::SceneObject* o = engine.find(name);
        // Brings the layout up to date first, so a size or place changed since the last frame is
        // included. A missing object gives an empty rect, not a crash.
        ui->layout();
        return o ? o->get<zen::RectTransform>()->screenRect() : zen::UiRect{};
    }
    // "Card/Child/...": the first object named Card anywhere, then the path below it.
    [[nodiscard]] std::string text(const std::string& path) {
        const size_t slash = path.find('/');
        zen::SceneObject* o = engine.find(path.substr(0, slash));
        if (o && slash != std::string::npos)
            o = o->find(path.substr(slash + 1));
        zen::Label* l = o ? o->get<zen::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    // Counts matching objects in the active and the persistent scene, so it finds cards that
    // outlive a scene change as well as objects of the scene. Objects already marked as destroyed
    // are left out, even if they have not been removed yet.
    [[nodiscard]] int count(const std::string& name) {
        int n = 0;
        // A std::function, because the walk has to call itself by name for the children.
        std::function<void(zen::SceneObject&)> walk = [&](zen::SceneObject& o) {
            n += o.name() == name && !o.isDestroyed() ? 1 : 0;
            for (size_t i = 0; i < o.childCount(); ++i)
                walk(o.child(i));
        };
        for (zen::Scene* s : {&engine.activeScene(), &engine.persistentScene()})
            for (size_t i = 0; i < s->rootCount(); ++i)
                walk(s->root(i));
        return n;
    }
};

// Log lines at warn or worse while alive.
struct Warnings {
    std::vector<std::string> lines;
    // Declared after lines, so the list exists before the listener can be called. The listener
    // holds this object's address and must be removed with it.
    int id = zen::Log::addListener([this](const zen::LogLine& l) {
        // More serious levels have lower values, so this keeps warnings and errors.
        if (l.level <= zen::LogLevel::Warn)
            lines.push_back(l.text);
    });
    ~Warnings() { zen::Log::removeListener(id); }
    [[nodiscard]] bool mention(const std::string& what) const {
        for (const auto& l : lines)
            if (l.find(what) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

// The reward depends on two things together: the five seconds have passed and the player closes
// the card. The label rounds up, so 0.15 s before the end it still says 1, and a close there earns
// nothing.
TEST(HousePresenter, RewardIsEarnedOnlyWhenClosedAfterTheRealTimeCountdown) {
    const struct {
        const char* name;
        double closeAfter;
        float timeScale;
        bool earned;
        const char* label; // just before the close
    } cases[] = {
        {"closed at once", 0.0, 1.f, false, "Reward in 5"},
        {"closed at 2 s", 2.0, 1.f, false, "Reward in 3"},
        {"closed just short", 4.85, 1.f, false, "Reward in 1"},
        {"closed after the end", 5.2, 1.f, true, "Reward earned"},
        {"game paused at time scale 0", 5.2, 0.f, true, "Reward earned"},
    };
    for (const auto& c : cases) {
        Rig rig;
        // At scale 0 game time stands still; the countdown must run on real frame time and reach
        // its end all the same.
        zen::Time::setTimeScale(c.timeScale);
        Heard heard;
        rig.ads->showFullscreen(AdFormat::Rewarded, creative(), 5.f, heard.onClosed(), heard.onClicked());
        EXPECT_TRUE(rig.ads->fullscreenShowing()) << c.name;
        rig.seconds(c.closeAfter);
        EXPECT_EQ(rig.text("AdRewarded/CountdownPill/Countdown"), c.label) << c.name;
        // The time running out must not call back by itself; only the close does.
        EXPECT_EQ(heard.closed, 0) << c.name << ": called back before the card went away";
        rig.tap("AdClose");
        EXPECT_EQ(heard.closed, 1) << c.name;
        EXPECT_EQ(heard.earned, c.earned) << c.name;
        EXPECT_FALSE(rig.ads->fullscreenShowing()) << c.name;
        rig.frames(2);
        EXPECT_EQ(rig.count("AdRewarded"), 0) << c.name;
        // The card is gone, so this must find nothing left to pay.
        rig.ads->dismissAll();
        EXPECT_EQ(heard.closed, 1) << c.name << ": called back twice";
    }
}

// Checks the three full-screen formats by the same steps: the call to action can be tapped again
// and again and leaves the card up, and the close is reported once.
TEST(HousePresenter, FullScreenCardsCallBackOnceAndStayUpOnTheCallToAction) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}) {
        const std::string card = format == AdFormat::Interstitial ? "AdInterstitial"
                                 : format == AdFormat::AppOpen    ? "AdAppOpen"
                                                                  : "AdRewarded";
        Rig rig;
        Heard heard;
        rig.ads->showFullscreen(format, creative(), format == AdFormat::Rewarded ? 5.f : 0.f,
                                heard.onClosed(), heard.onClicked());
        rig.seconds(0.5);
        rig.tap("AdCta");
        rig.tap("AdCta");
        EXPECT_EQ(heard.clicked, 2) << card;
        EXPECT_EQ(heard.closed, 0) << card;
        EXPECT_TRUE(rig.ads->fullscreenShowing()) << card;
        rig.seconds(6.0); // long past any countdown: only a rewarded promo may earn
        // Read before the tap, because afterwards the button no longer exists to be measured.
        const vec2 closeAt = rig.rectOf("AdClose").center();
        // The wait before this is far longer than the countdown of 5 s, so the rewarded card
        // earns, while the other two formats must report false however long they were up.
        rig.tap("AdClose");
        rig.tapAt(closeAt); // a second tap where the button was
        EXPECT_EQ(heard.closed, 1) << card;
        EXPECT_EQ(heard.earned, format == AdFormat::Rewarded) << card;
        EXPECT_EQ(rig.count(card), 0) << card;
    }
}

TEST(HousePresenter, AppOpenCardOffersContinueToApp) {
    Rig rig;
    rig.ads->showFullscreen(AdFormat::AppOpen, creative(), 0.f, {}, {});
    rig.frames(1);
    // A search that may match only at position 0 tests the beginning of the label, so anything
    // written after these words is allowed.
    EXPECT_EQ(rig.text("AdAppOpen/AdClose/Label").rfind("Continue to app", 0), 0u);
}

// Puts a button on a scene canvas and a listener in the world, then taps all over the screen with
// a card up. Neither may notice anything until the card is closed, and both must work again
// straight afterwards.
TEST(HousePresenter, FullScreenCardTakesEveryPointerUntilItCloses) {
    Rig rig;
    zen::SceneObject& shell = zen::ui::canvas(rig.engine.activeScene(), "ShellCanvas", 50);
    zen::SceneObject& back = zen::ui::button(shell, "SceneButton", "Back");
    back.get<zen::RectTransform>()->place({0.f, 1.f}, {20.f, -20.f},
                                          {200.f, 96.f}); // top-left, clear of the card
    int sceneClicks = 0;
    back.get<zen::Button>()->onClick += [&] { ++sceneClicks; };
    auto& world = rig.engine.activeScene().spawn("World").add<WorldPointer>();
    rig.frames(1);
    // Taken while the button is free, so the taps below aim at the same point before and after the
    // card.
    const vec2 sceneButton = rig.rectOf("SceneButton").center();

    Heard heard;
    rig.ads->showFullscreen(AdFormat::Interstitial, creative(), 0.f, heard.onClosed(), heard.onClicked());
    rig.frames(1);
    // The scene's button, two opposite corners, the middle and a point near the lower right edge;
    // this covers the card's face as well as the area around it.
    for (vec2 p : {sceneButton, vec2(2.f, 2.f), vec2(718.f, 1278.f), vec2(360.f, 640.f), vec2(700.f, 20.f)})
        rig.tapAt(p);
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_EQ(world.downs, 0);
    EXPECT_EQ(heard.closed, 0) << "a tap beside the close button closed the card";

    rig.tap("AdClose");
    // The first tap is taken by the scene's button and the second lands on empty space. That gives
    // one click and one press in the world, not two, since a tap on UI does not go through to the
    // world.
    rig.tapAt(sceneButton);
    rig.tapAt({360.f, 640.f});
    EXPECT_EQ(sceneClicks, 1) << "the scene's UI stays blocked after the close";
    EXPECT_EQ(world.downs, 1) << "the world stays blocked after the close";
}

// The one slot for full-screen cards belongs to the first request. The second owner is told at
// once that its ad closed unearned, so it does not wait for a card that never appears.
TEST(HousePresenter, ASecondFullScreenRequestIsClosedAtOnceAndTheFirstStays) {
    Rig rig;
    Heard first, second;
    rig.ads->showFullscreen(AdFormat::Rewarded, creative(), 3.f, first.onClosed(), {});
    rig.seconds(1.0);
    rig.ads->showFullscreen(AdFormat::Interstitial, creative(), 0.f, second.onClosed(), {});
    EXPECT_EQ(second.closed, 1);
    EXPECT_FALSE(second.earned);
    EXPECT_EQ(rig.count("AdInterstitial"), 0);
    // One second has passed already, so 3.5 s are over when the card is closed, past its countdown
    // of 3 s. A countdown started afresh by the second request would have only reached 2.5 s.
    rig.seconds(2.5);
    rig.tap("AdClose");
    EXPECT_EQ(first.closed, 1);
    EXPECT_TRUE(first.earned) << "the newcomer cut the countdown short";
    EXPECT_EQ(second.closed, 1);
}

// A bad request must still end in a callback or a usable card, never in silence, and each leaves a
// warning. Here a banner is asked for as a full-screen card, which is closed at once.
TEST(HousePresenter, BadRequestsAreAnsweredAndLogged) {
    Rig rig;
    Warnings warnings;
    Heard wrongFormat;
    rig.ads->showFullscreen(AdFormat::Banner, creative(), 0.f, wrongFormat.onClosed(), {});
    EXPECT_EQ(wrongFormat.closed, 1);
    EXPECT_FALSE(rig.ads->fullscreenShowing());
    EXPECT_TRUE(warnings.mention("banner format"));

    // None of these can be counted down, so the card falls back to 5 s. The comparison is with the
    // first label, one frame after the show.
    for (float seconds : {NAN, -2.f, INFINITY}) {
        Heard heard;
        rig.ads->showFullscreen(AdFormat::Rewarded, creative(), seconds, heard.onClosed(), {});
        rig.frames(1);
        EXPECT_EQ(rig.text("AdRewarded/CountdownPill/Countdown"), "Reward in 5") << seconds;
        rig.ads->dismissAll();
        EXPECT_EQ(heard.closed, 1) << seconds;
    }
    EXPECT_TRUE(warnings.mention("not a duration"));

    // Two faults in one call: the unknown layout falls back to w54, which is 540 wide, and the
    // missing x falls back to the middle of the 720 wide screen.
    rig.ads->showNative(4, creative(), {NAN, 100.f}, "w99", {});
    EXPECT_TRUE(warnings.mention("layout 'w99' (expected w54)"));
    EXPECT_TRUE(warnings.mention("not a number"));
    EXPECT_NEAR(rig.rectOf("AdNative4").center().x, 360.f, 0.5f);
    EXPECT_NEAR(rig.rectOf("AdNative4").size().x, 540.f, 0.5f);
}

// Puts up every kind of card at once and takes all of them down in one call. Owners that wait for
// an end are told once, and a second call tells nobody anything.
TEST(HousePresenter, DismissAllTakesEverythingDownAndPaysEachCallbackOnce) {
    Rig rig;
    Heard full, collapse;
    rig.ads->showFullscreen(AdFormat::Rewarded, creative(), 1.f, full.onClosed(), {});
    rig.ads->showCollapsible(9, creative(), false, collapse.onCollapsed(), {});
    rig.ads->showBanner(creative(), {});
    rig.ads->showNative(1, creative(), {360.f, 300.f}, "w54", {});
    rig.ads->showNative(2, creative(), {360.f, 900.f}, "w54", {});
    // The countdown of 1 s is over, yet the reward is not earned, because being dismissed is not
    // the same as the player closing the card.
    rig.seconds(2.0); // the countdown ran out, but the player did not close it
    rig.ads->dismissAll();
    EXPECT_EQ(full.closed, 1);
    EXPECT_FALSE(full.earned);
    EXPECT_EQ(collapse.closed, 1);
    EXPECT_FALSE(rig.ads->fullscreenShowing());
    EXPECT_FALSE(rig.ads->bannerShowing());
    // Lets the engine finish the removal before the objects are counted.
    rig.frames(1);
    for (const char* name : {"AdRewarded", "AdCollapsible", "AdBanner", "AdNative1", "AdNative2"})
        EXPECT_EQ(rig.count(name), 0) << name;
    rig.ads->dismissAll();
    EXPECT_EQ(full.closed, 1);
    EXPECT_EQ(collapse.closed, 1);
}

// Takes the cards away in two rough ways, with the presenter and with the canvas under it. In both
// the waiting owners must hear of the end exactly once, unearned.
TEST(HousePresenter, CardsOutliveTheirCanvasWithoutDanglingCallbacks) {
    const struct {
        const char* name;
        bool destroyPresenter; // else something destroys the canvas object
    } cases[] = {{"presenter destroyed", true}, {"canvas destroyed", false}};
    for (const auto& c : cases) {
        Rig rig;
        Heard full, collapse;
        rig.ads->showFullscreen(AdFormat::Interstitial, creative(), 0.f, full.onClosed(), {});
        rig.ads->showCollapsible(3, creative(), true, collapse.onCollapsed(), {});
        rig.frames(1);
        if (c.destroyPresenter)
            rig.ads.reset();
        else
            rig.ads->root()->destroy();
        rig.frames(1);
        EXPECT_EQ(full.closed, 1) << c.name;
        EXPECT_FALSE(full.earned) << c.name;
        EXPECT_EQ(collapse.closed, 1) << c.name;
        EXPECT_EQ(rig.count("HouseAds"), 0) << c.name;
        // Only in this case is there still a presenter to ask. It must have noticed the loss,
        // report nothing on screen, and build a new canvas for the next card.
        if (!c.destroyPresenter) {
            EXPECT_FALSE(rig.ads->fullscreenShowing()) << c.name;
            Heard again;
            rig.ads->showFullscreen(AdFormat::Interstitial, creative(), 0.f, again.onClosed(), {});
            rig.frames(1);
            rig.tap("AdClose");
            EXPECT_EQ(again.closed, 1) << c.name << ": no new canvas after the old one went";
        }
        // More frames after the end show whether a leftover callback or tween still fires for the
        // old cards.
        rig.frames(1);
        EXPECT_EQ(full.closed, 1) << c.name;
        EXPECT_EQ(collapse.closed, 1) << c.name;
    }
}

TEST(HousePresenter, CardsSurviveASceneChangeAboveTheNewScene) {
    Rig rig;
    rig.ads->showBanner(creative(), {});
    // The new scene brings a canvas of its own, so this checks both that the banner survives the
    // change and that it still lies above the scene's UI.
    rig.engine.loadSceneNow("Next", 5, [](zen::Scene& s) { zen::ui::canvas(s, "ShellCanvas", 50); });
    rig.seconds(0.5); // the slide in, begun in the old scene, runs to its end
    EXPECT_TRUE(rig.ads->bannerShowing());
    EXPECT_EQ(rig.count("AdBanner"), 1);
    // The banner fills the lowest 100 units, so this point is in its middle. The hit may be the
    // banner itself or one of its children, and both mean the banner is on top.
    zen::SceneObject* hit = rig.ui->hitTest({360.f, 50.f});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->name() == "AdBanner" || hit->isChildOf(*rig.engine.find("AdBanner")));
}

TEST(HousePresenter, BannerShowsAtTheBottomEdgeReplacesItsCreativeAndHides) {
    Rig rig;
    Heard a, b;
    rig.ads->showBanner(creative("Pop It"), a.onClicked());
    // Positions are measured after the slide has ended; before that the lower edge is still on its
    // way to 0.
    rig.seconds(0.5); // past the slide in
    const zen::UiRect r = rig.rectOf("AdBanner");
    EXPECT_NEAR(r.min.x, 0.f, 0.01f);
    EXPECT_NEAR(r.min.y, 0.f, 0.01f);
    EXPECT_NEAR(r.size().x, 720.f, 0.01f);
    EXPECT_NEAR(r.size().y, 100.f, 0.01f);
    EXPECT_EQ(rig.text("AdBanner/Title"), "Pop It");

    // A second show swaps the creative and its owner in place. The position is checked after a
    // single frame, when a new slide in would still be far from its end.
    rig.ads->showBanner(creative("Maze"), b.onClicked());
    rig.frames(1);
    EXPECT_EQ(rig.count("AdBanner"), 1);
    EXPECT_EQ(rig.text("AdBanner/Title"), "Maze");
    EXPECT_NEAR(rig.rectOf("AdBanner").min.y, 0.f, 0.01f) << "a replaced creative slid in again";
    // The click must go to the owner of the creative now on screen; the first owner hears nothing.
    rig.tap("AdBanner");
    EXPECT_EQ(a.clicked, 0);
    EXPECT_EQ(b.clicked, 1);

    rig.ads->hideBanner();
    EXPECT_FALSE(rig.ads->bannerShowing());
    rig.frames(1);
    EXPECT_EQ(rig.count("AdBanner"), 0);
    rig.ads->hideBanner(); // hiding nothing is harmless
}

TEST(HousePresenter, NativeCardsAreCentredOnTheirScreenPointOnePerId) {
    for (vec2 screen : {vec2(720.f, 1280.f), vec2(360.f, 640.f)}) {
        Rig rig;
        rig.ui->setScreenSize(screen);
        // Cards are laid out for a screen 720 wide and scaled to the real one. At 360 wide the
        // factor is 0.5, so the first card is 270 wide and centred on (180, 200).
        const float s = screen.x / 720.f;
        Heard three, seven;
        rig.ads->showNative(3, creative(), vec2(360.f, 400.f) * s, "w54", three.onClicked());
        rig.ads->showNative(7, creative("Maze"), vec2(300.f, 900.f) * s, "w54", seven.onClicked());
        rig.frames(1);
        const zen::UiRect r3 = rig.rectOf("AdNative3"), r7 = rig.rectOf("AdNative7");
        EXPECT_NEAR(r3.center().x, 360.f * s, 0.5f);
        EXPECT_NEAR(r3.center().y, 400.f * s, 0.5f);
        EXPECT_NEAR(r3.size().x, 540.f * s, 0.5f) << "the w54 card is 540 wide at the reference";
        EXPECT_NEAR(r7.center().y, 900.f * s, 0.5f);

        // Showing an id that is already up replaces that card, so the new title and place appear
        // and the count stays at one.
        rig.ads->showNative(3, creative("Dice"), vec2(360.f, 1100.f) * s, "w54", three.onClicked());
        rig.frames(1);
        EXPECT_EQ(rig.count("AdNative3"), 1) << "a second show of an id left two cards";
        EXPECT_NEAR(rig.rectOf("AdNative3").center().y, 1100.f * s, 0.5f);
        EXPECT_EQ(rig.text("AdNative3/Title"), "Dice");

        rig.tap("AdNative7");
        EXPECT_EQ(seven.clicked, 1);
        EXPECT_EQ(three.clicked, 0);
        rig.ads->removeNative(3);
        // Removing an unknown id must change nothing; the count of the other card below shows it.
        rig.ads->removeNative(42); // never shown
        rig.frames(1);
        EXPECT_EQ(rig.count("AdNative3"), 0);
        EXPECT_EQ(rig.count("AdNative7"), 1);
    }
}

// A rating of 4.5 needs five star objects, since the half takes a place of its own. A rating of 0
// means there is none, and then the whole row is left out instead of showing empty stars.
TEST(HousePresenter, NativeCardShowsItsRatingAsStars) {
    const struct {
        float rating;
        int stars;
    } cases[] = {{4.5f, 5}, {0.f, 0}};
    for (const auto& c : cases) {
        Rig rig;
        HouseCreative ad = creative();
        ad.rating = c.rating;
        rig.ads->showNative(1, ad, {360.f, 640.f}, "w54", {});
        rig.frames(1);
        EXPECT_EQ(rig.count("Star"), c.stars) << c.rating;
        EXPECT_EQ(rig.count("Rating"), c.stars ? 1 : 0) << c.rating;
        EXPECT_EQ(rig.text("AdNative1/Advertiser"), "Zentovo");
    }
}

// Runs the four combinations of plain or bait with the two ways to close. A bait card must behave
// the same in each: it closes at the first tap, reports no click, and lets nothing through to the
// scene.
TEST(HousePresenter, CollapsibleClosesFromItsChevronOrItsBackdropBaitOrNot) {
    enum class Way { Chevron, Backdrop };
    for (bool bait : {false, true})
        for (Way way : {Way::Chevron, Way::Backdrop}) {
            const std::string name = std::string(bait ? "bait" : "plain") + " by " +
                                     (way == Way::Chevron ? "chevron" : "backdrop");
            Rig rig;
            WorldPointer& world = rig.engine.activeScene().spawn("World").add<WorldPointer>();
            Heard heard;
            rig.ads->showCollapsible(5, creative(), bait, heard.onCollapsed(), heard.onClicked());
            // The sheet rises into place, so it is measured only after the movement has ended.
            rig.seconds(0.5);
            const zen::UiRect card = rig.rectOf("AdCollapsible"), chevron = rig.rectOf("AdCollapse");
            EXPECT_NEAR(card.min.y, -24.f, 0.5f) << name << ": rises from the banner's place";
            EXPECT_NEAR(card.size().x, 720.f, 0.5f) << name;
            // A bait card is as honest as any: a full target, standing clear of the card's face.
            EXPECT_GE(chevron.size().x, 88.f) << name;
            EXPECT_GE(chevron.size().y, 88.f) << name;
            EXPECT_GT(chevron.center().y, card.max.y) << name;

            // Has its own counter, so the refusal of the second request is not mixed up with the
            // first card's close.
            Heard other;
            rig.ads->showCollapsible(6, creative(), false, other.onCollapsed(), {});
            EXPECT_EQ(other.closed, 1) << "a second collapsible is turned away at once";
            EXPECT_EQ(rig.count("AdCollapsible"), 1);

            if (way == Way::Chevron)
                rig.tap("AdCollapse");
            else
                rig.tapAt(vec2(360.f, card.max.y + 300.f)); // where a control of the scene would be
            EXPECT_EQ(heard.closed, 1) << name;
            EXPECT_EQ(heard.clicked, 0) << name;
            EXPECT_EQ(world.downs, 0) << name << ": the scene under the sheet never saw the tap";
            // The card was closed by the tap, so this must not report the end again.
            rig.ads->dismissAll();
            EXPECT_EQ(heard.closed, 1) << name;
            rig.frames(1);
            EXPECT_EQ(rig.count("AdCollapsible"), 0) << name;
        }
}

TEST(HousePresenter, EveryFormatIsLabelledAd) {
    Rig rig;
    rig.ads->showBanner(creative(), {});
    rig.ads->showNative(1, creative(), vec2(360.f, 900.f), "w54", {});
    rig.ads->showCollapsible(2, creative(), true, {}, {});
    rig.seconds(0.5);
    // Searches at any depth, because the badge need not sit at the same place in every kind of
    // card.
    auto badgeOf = [&rig](const char* card) -> zen::SceneObject* {
        zen::SceneObject* o = rig.engine.find(card);
        return o ? o->findDeep("AdBadge") : nullptr;
    };
    auto label = [](zen::SceneObject* badge) {
        zen::SceneObject* l = badge ? badge->find("Label") : nullptr;
        // An inactive label is treated as missing, so a badge that exists but is not shown fails
        // the test.
        return l && l->activeInHierarchy() ? l->get<zen::Label>()->text : "<none>";
    };
    for (const char* card : {"AdBanner", "AdNative1", "AdCollapsible"})
        EXPECT_EQ(label(badgeOf(card)), "Ad") << card;
    rig.ads->dismissAll();
    // These are shown one after the other, each dismissed before the next, because a second
    // full-screen request would be refused while one is up.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}) {
        rig.ads->showFullscreen(f, creative(), 5.f, {}, {});
        rig.seconds(0.5);
        const char* card = f == AdFormat::Interstitial ? "AdInterstitial"
                           : f == AdFormat::AppOpen    ? "AdAppOpen"
                                                       : "AdRewarded";
        zen::SceneObject* badge = badgeOf(card);
        ASSERT_NE(badge, nullptr) << card;
        EXPECT_EQ(label(badge), "Ad") << card;
        // Readable: on screen, in full, and big enough to read.
        rig.ui->layout();
        // The limits are the edges of the 720 by 1280 screen: a badge that reaches past the left
        // or the top edge would be cut off there.
        const zen::UiRect r = badge->get<zen::RectTransform>()->screenRect();
        EXPECT_GT(r.min.x, 0.f) << card;
        EXPECT_LT(r.max.y, 1280.f) << card;
        EXPECT_GE(badge->find("Label")->get<zen::Label>()->fontSize, 20.f) << card;
        rig.ads->dismissAll();
        rig.frames(1);
    }
}

// The call to action of a card with a link opens the parental gate first. Only the right sum
// reports the click and opens the address; the wrong answer, cancelling and the back key close the
// gate and leave the ad as it was.
TEST(HousePresenter, ALinkOutOfTheAppWaitsForAGrownUpsSum) {
    std::vector<std::string> launched;
    // Keeps the last argument of the command, which is the address, and starts no program.
    zen::Opener opener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv.back());
        return true;
    });
    zen::Opener::setCurrent(&opener);
    HouseCreative out = creative();
    out.link = "https://example.org/zentovo";
    enum class Answer { Right, Wrong, Cancel, BackKey };
    // The right answer comes last, because the check inside the loop expects that nothing has been
    // launched in any round so far.
    for (Answer a : {Answer::Wrong, Answer::Cancel, Answer::BackKey, Answer::Right}) {
        Rig rig;
        Heard heard;
        rig.ads->showFullscreen(AdFormat::Interstitial, out, 0.f, heard.onClosed(), heard.onClicked());
        rig.seconds(0.3);
        rig.tap("AdCta");
        auto* host = rig.ads->host();
        ASSERT_TRUE(host->gateShowing());
        EXPECT_TRUE(launched.empty()) << "nothing opens before the sum";
        auto* gate = rig.engine.find("ParentalGate")->get<ads::house::ParentalGate>();
        ASSERT_NE(gate, nullptr);
        // The gate holds the sum's two terms and its three answers. The loop sorts each index into
        // one of these two, so wrong ends as the last of the wrong answers; at least one answer
        // must match the sum for the test to go on.
        int right = -1, wrong = -1;
        for (int i = 0; i < 3; ++i)
            (gate->answers[static_cast<size_t>(i)] == gate->a + gate->b ? right : wrong) = i;
        ASSERT_GE(right, 0);
        switch (a) {
        case Answer::Right:
            rig.tap("Answer" + std::to_string(right));
            break;
        case Answer::Wrong:
            rig.tap("Answer" + std::to_string(wrong));
            break;
        case Answer::Cancel:
            rig.tap("GateCancel");
            break;
        case Answer::BackKey:
            // The key is taken by the gate, the topmost thing on screen. It must not also close
            // the ad under it, which is checked below.
            rig.key(zen::KeyCode::Escape);
            break;
        }
        rig.frames(1);
        EXPECT_FALSE(host->gateShowing());
        EXPECT_TRUE(rig.ads->fullscreenShowing()) << "the ad stays until it is closed";
        EXPECT_EQ(heard.clicked, a == Answer::Right ? 1 : 0);
        EXPECT_EQ(launched.size(), a == Answer::Right ? 1u : 0u);
    }
    // Over all four rounds exactly one address was opened, and it is the creative's link
    // unchanged.
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/zentovo"});
    zen::Opener::setCurrent(nullptr);

    // A card that promotes a scene of the app needs no gate.
    Rig rig;
    // This creative has no link, so the tap counts as a click at once and no sum is asked.
    Heard heard;
    rig.ads->showFullscreen(AdFormat::Interstitial, creative(), 0.f, heard.onClosed(), heard.onClicked());
    rig.seconds(0.3);
    rig.tap("AdCta");
    EXPECT_FALSE(rig.ads->host()->gateShowing());
    EXPECT_EQ(heard.clicked, 1);
}

// The same path a player's script takes through the app: `click NAME` from the harness.
TEST(HousePresenter, ScriptedClicksReachTheCardsInAHarnessRun) {
    // Makes the presenter only in onStart, when the scene runs inside an engine that the harness
    // has set up.
    struct Owner : zen::Behaviour {
        std::unique_ptr<HousePresenter> ads;
        Heard heard;
        void onStart() override {
            ads = std::make_unique<HousePresenter>();
            ads->showFullscreen(AdFormat::Rewarded, creative(), 2.f, heard.onClosed(), heard.onClicked());
        }
    };
    // The catalogue is global, so it is emptied before this scene is registered and again at the
    // end, to keep the scene out of other tests.
    zen::SceneCatalogue::clear();
    zen::SceneCatalogue::registerScene(7, "AdHost", [](zen::Scene& s) { s.spawn("Owner").add<Owner>(); });
    const auto script =
        std::filesystem::temp_directory_path() / ("zen-house-" + std::to_string(::getpid()) + ".txt");
    // Each line holds a frame number and a command. The close comes at frame 200, late enough for
    // the countdown of 2 s, so the reward must be earned.
    std::ofstream(script) << "10 click AdCta\n200 click AdClose\n";
    zen::harness::RunOptions options;
    options.scene = "AdHost";
    zen::harness::Run run(options);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    ASSERT_TRUE(run.loadScript(script.string()).ok());
    // Goes a little past frame 200, so the second click and its callback are over before the
    // results are read.
    run.stepFrames(210);
    std::filesystem::remove(script);
    auto* owner = run.engine().find("Owner")->get<Owner>();
    EXPECT_EQ(owner->heard.clicked, 1);
    EXPECT_EQ(owner->heard.closed, 1);
    EXPECT_TRUE(owner->heard.earned);
    // The harness's dump must also mention the full-screen card's state, not just the scene's
    // objects.
    EXPECT_NE(run.dump().find("\"fullscreen\""), std::string::npos);
    zen::SceneCatalogue::clear();
}

// Escape acts as the close button of whichever full-screen card is up. For a rewarded card with 5
// s to run, a press after 1 s closes without the reward and one after 5.5 s earns it.
TEST(HousePresenter, TheBackKeyBelongsToTheFullScreenCardAndNeverReachesTheSceneUnderIt) {
    const struct {
        AdFormat format;
        double pressAfter;
        bool closes, earned;
    } cases[] = {
        {AdFormat::Interstitial, 0.3, true, false},
        {AdFormat::AppOpen, 0.3, true, false},
        {AdFormat::Rewarded, 1.0, true, false}, // the key is the card's close: early, it earns nothing
        {AdFormat::Rewarded, 5.5, true, true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.format == AdFormat::Interstitial ? "interstitial"
                                             : c.format == AdFormat::AppOpen    ? "app-open"
                                                                                : "rewarded") +
                                 " at " + std::to_string(c.pressAfter) + " s";
        Rig rig;
        WorldBackKey& world = rig.engine.activeScene().spawn("World").add<WorldBackKey>();
        Heard heard;
        rig.ads->showFullscreen(c.format, creative(), 5.f, heard.onClosed(), heard.onClicked());
        rig.seconds(c.pressAfter);
        rig.key(zen::KeyCode::Escape);
        // The press that closes the card must be used up by it; otherwise the same key would also
        // act on the scene in that frame.
        EXPECT_EQ(world.presses, 0) << name << ": the scene under the card saw the key";
        EXPECT_EQ(rig.ads->fullscreenShowing(), !c.closes) << name;
        EXPECT_EQ(heard.closed, c.closes ? 1 : 0) << name;
        EXPECT_EQ(heard.earned, c.earned) << name;

        // With the card gone the key is the scene's again.
        rig.ads->dismissAll();
        rig.frames(1);
        rig.key(zen::KeyCode::Escape);
        // Exactly one: the second press reaches the scene, and the first is not delivered late.
        EXPECT_EQ(world.presses, 1) << name;
    }
}

// The cards are made for an upright screen, so on a screen 720 high they have to shrink to fit.
// The close button must stay reachable, and the free space on both sides must still block the
// scene.
TEST(HousePresenter, OnALandscapeScreenFullScreenCardsFitAndStillTakeEveryTapAroundThem) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}) {
        Rig rig;
        rig.ui->setScreenSize({1280.f, 720.f});
        WorldPointer& world = rig.engine.activeScene().spawn("World").add<WorldPointer>();
        Heard heard;
        rig.ads->showFullscreen(format, creative(), 5.f, heard.onClosed(), heard.onClicked());
        rig.seconds(0.5);
        // If the lowest and the highest corner of a part lie inside this rect, the whole part
        // does.
        const zen::UiRect screen{vec2(0.f), vec2(1280.f, 720.f)};
        for (const char* part : {"AdClose", "AdCta"}) {
            const zen::UiRect r = rig.rectOf(part);
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max))
                << static_cast<int>(format) << ": " << part << " is off the screen";
        }
        // This point and the next lie near the left and right edges at half height, where the
        // upright card leaves the screen uncovered.
        rig.tapAt({40.f, 360.f}); // beside the card
        rig.tapAt({1240.f, 360.f});
        EXPECT_EQ(world.downs, 0) << static_cast<int>(format) << ": a tap beside the card reached the scene";
        EXPECT_EQ(heard.clicked, 0);
        // With the half second before, this is past the 5 s given to every format here, so the
        // close is also tested after a countdown has ended.
        rig.seconds(5.5);
        rig.tap("AdClose");
        EXPECT_EQ(heard.closed, 1) << static_cast<int>(format);
    }
}
