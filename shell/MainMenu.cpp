/*
 * Runs the main menu: scroll position, panels, the back key, scene changes and the review request.
 * onStart restores the scroll position and asks for an interstitial, and only its callback goes on
 * to the collapse ad and the review count. Category buttons merely raise a flag, which onUpdate
 * turns into scrolling. Scene buttons go through LoadScene and a short wait, while random play
 * loads at once.
 */
#include "shell/MainMenu.h"

#include "ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Opener.h"
#include "engine/services/ReviewService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "shell/LoadSceneSplash.h"
#include "shell/PrefKeys.h"
#include "shell/UnlockFamilies.h"

namespace shell {

namespace {

// A catalogue entry may be listed without a builder; such a scene cannot be loaded and counts as
// absent.
bool exists(int buildIndex) {
    const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(buildIndex);
    return e && e->builder;
}

// Index 8 is kept out of random play even when its scene exists.
bool drawable(int buildIndex) {
    return buildIndex != 8 && exists(buildIndex);
}

} // namespace

void MainMenu::showAll(const std::vector<zen::Ref<zen::SceneObject>>& objects, bool show) {
    for (const auto& o : objects)
        if (o)
            o->setActive(show);
}

void MainMenu::click() {
    if (shell::UIHandler::isOnSound && UIHandler && UIHandler->ButtonClickSound)
        UIHandler->ButtonClickSound->play();
}

float MainMenu::scrollValue() const {
    if (ScrollList)
        return ScrollList->normalizedPosition().y;
    return Scroller ? Scroller->value() : 1.f;
}

void MainMenu::setScrollValue(float v) {
    if (ScrollList) {
        ScrollList->setNormalizedPosition(zen::vec2(0.f, v));
        // Any movement left from a drag would otherwise carry the list away from the position just
        // set.
        ScrollList->stopMovement();
    }
    if (Scroller)
        Scroller->setValue(v, false);
}

void MainMenu::onStart() {
    _instance = zen::Ref<MainMenu>(*this);
    zen::Time::setTimeScale(1.f);
    if (!LoadSceneSplash::LowEndDevices)
        showAll(Particles, true);
    if (zen::PhysicsWorld* world = zen::PhysicsWorld::find())
        world->setGravity({0.f, -9.8f, 0.f});

    // Scroll positions need the list laid out once.
    if (zen::UiSystem* ui = zen::UiSystem::current())
        ui->layout();
    zen::Prefs& prefs = zen::Prefs::current();
    // The splash writes 0 at launch and the branch below writes 1, so the first menu visit starts
    // at 1 and later visits return to ScrollerValue.
    if (prefs.getInt(keys::FirstTimeInstall, 0) != 0) {
        setScrollValue(ScrollerValue);
    } else {
        prefs.setInt(keys::FirstTimeInstall, 1);
        setScrollValue(1.f);
        // Set by hand because the listener that keeps ScrollerValue up to date is attached only
        // further down.
        ScrollerValue = 1.f;
        // Vibration stays as the shell loaded it from the store: forcing it on here showed the
        // switch on, and buzzed, for a player who had turned it off.
    }
    if (ScrollList)
        ScrollList->onValueChanged += [self = zen::Ref<MainMenu>(*this)](zen::vec2) {
            if (self)
                self->UpdateScroller();
        };

    if (UnlockFullGame)
        writeUnlockAll();

    ads::AdsController::Instance().ShowInterstitial([self = zen::Ref<MainMenu>(*this)](bool) {
        if (self)
            self->entryCallback();
    });
}

// Counts menu visits up to 3 and asks for a review after that. From 0, the first three calls store
// 1, 2 and 3; the fourth finds 3 and starts the review, unless showed_rate is already 1.
void MainMenu::entryCallback() {
    ads::AdsController::Instance().ShowCollapse();
    zen::Prefs& prefs = zen::Prefs::current();
    const int a = prefs.getInt(keys::show_rate, 0);
    const int b = prefs.getInt(keys::showed_rate, 0);
    if (a > 2 && b != 1)
        startReview();
    else if (a < 3)
        prefs.setInt(keys::show_rate, a + 1);
}

void MainMenu::startReview() {
    zen::ReviewService::current().requestReviewFlow([](int error, zen::ReviewInfo info) {
        if (error != zen::kReviewOk) {
            ZEN_LOG_ERROR("menu", "Error request flow operation (%d)", error);
            return;
        }
        zen::ReviewService::current().launchReviewFlow(info, [](int launchError) {
            if (launchError != zen::kReviewOk) {
                ZEN_LOG_ERROR("menu", "Error launch flow operation (%d)", launchError);
                return;
            }
            // Written only once the launch has succeeded. After an error in either step it stays
            // unset, so the next menu visit tries again.
            zen::Prefs::current().setInt(keys::showed_rate, 1);
        });
    });
}

void MainMenu::onUpdate() {
    // The two defaults differ: a missing settings panel counts as hidden, but a missing handle
    // counts as shown, so an unset handle does not disable the quit question.
    const bool settingsHidden = !Setting || !Setting->activeSelf();
    const bool handleShown = !handle || handle->activeInHierarchy();
    const bool back = zen::Input::getKeyDown(zen::KeyCode::Escape);
    // The back key closes an open panel first, as its close button would; the quit question is
    // for the menu itself.
    if (back && !settingsHidden) {
        ExitSetting(false);
    } else if (back && Favorite && Favorite->activeSelf()) {
        // FavoritePanel makes no sound itself, so the click is played here.
        click();
        FavoritePanel(false);
    } else if (back && handleShown) {
        if (isQuitPanelActive) {
            if (Quit) {
                click();
                Quit->setActive(false);
                isQuitPanelActive = false;
                showAll(MainMenuBtns, true);
            }
        } else if (Quit) {
            Quit->setActive(true);
            isQuitPanelActive = true;
            click();
            showAll(MainMenuBtns, false);
        }
    }

    // A new tween each frame until the first one ends: each starts where the last left the list.
    const zen::Ref<MainMenu> self(*this);
    auto get = [self] { return self ? self->scrollValue() : 0.f; };
    auto set = [self](float v) {
        if (self)
            self->setScrollValue(v);
    };
    // If both flags are up in the same frame, the games scroll wins, because it clears
    // ScrollerDeLerp before that flag is tested.
    if (ScrollerLerp) {
        ScrollerDeLerp = false;
        zen::Tween::to<float>(get, set, GamesCatagory, LerpTime).target(*this).onComplete([self] {
            if (self)
                self->ScrollerLerp = false;
        });
    }
    if (ScrollerDeLerp) {
        ScrollerLerp = false;
        zen::Tween::to<float>(get, set, ToysCatagory, LerpTime).target(*this).onComplete([self] {
            if (self)
                self->ScrollerDeLerp = false;
        });
    }
}

void MainMenu::onDestroy() {
    // Clears the shared reference only if it still points here, so a menu that has since
    // registered itself is not wiped out.
    if (_instance.get() == this)
        _instance = {};
}

void MainMenu::LoadScene(const std::string& name) {
    click();
    // changeScene reads the name after its wait, so it is stored in the member. A second call
    // within that wait replaces the name for both routines.
    LevelName = name;
    startRoutine(changeScene());
}

zen::Routine MainMenu::changeScene() {
    // The scene, and the click sound with it, stays for about a tenth of a second before it is
    // replaced.
    co_await zen::WaitForSeconds{0.104};
    zen::SceneManager::loadScene(LevelName);
}

void MainMenu::GamesClick() {
    click();
    ScrollerLerp = true;
}

void MainMenu::ToysClick() {
    click();
    // Close enough to 1 there is nothing to scroll: at 0.99 the button only clicks, at 0.5 it
    // starts the scroll.
    if (scrollValue() < 0.98f)
        ScrollerDeLerp = true;
}

void MainMenu::UpdateScroller() {
    ScrollerValue = scrollValue();
}

// Looks for at least one drawable index first, since the redraw loop below would otherwise never
// end. If only 7, 8 and 9 are in range and 7 has no builder, 8 is barred and it redraws until 9
// comes up. An empty range gives -1.
int MainMenu::drawRandomLevel() {
    bool any = false;
    for (int i = minLevelIndex; i <= maxLevelIndex && !any; ++i)
        any = drawable(i);
    if (!any)
        return -1;
    // The + 1 lets maxLevelIndex itself be drawn.
    int index = zen::Random::range(minLevelIndex, maxLevelIndex + 1);
    while (!drawable(index))
        index = zen::Random::range(minLevelIndex, maxLevelIndex + 1);
    return index;
}

void MainMenu::Randomplay() {
    const int index = drawRandomLevel();
    if (index < 0) {
        ZEN_LOG_WARN("menu", "random play: no scene from %d to %d exists yet", minLevelIndex, maxLevelIndex);
        return;
    }
    zen::SceneManager::loadScene(index);
}

// Despite its name it also opens the panel when passed true. Only closing touches the menu
// buttons, by showing them again.
void MainMenu::ExitSetting(bool open) {
    click();
    if (Setting)
        Setting->setActive(open);
    if (fade)
        fade->setActive(open);
    if (!open)
        showAll(MainMenuBtns, true);
}

void MainMenu::ButtonExit() {
    click();
    if (fade)
        fade->setActive(false);
    if (Setting)
        Setting->setActive(false);
}

void MainMenu::QuitSetting(bool open) {
    click();
    if (Quit)
        Quit->setActive(open);
    showAll(MainMenuBtns, !open);
}

void MainMenu::QuitYes() {
    zen::Engine::current().requestQuit();
}

void MainMenu::CancelQuit() {
    if (!Quit)
        return;
    Quit->setActive(false);
    isQuitPanelActive = false;
}

void MainMenu::FavoritePanel(bool open) {
    if (Favorite)
        Favorite->setActive(open);
}

void MainMenu::OpenTutorial(const std::string& address) {
    click();
    (void)zen::Opener::current().open(address);
}

// The argument is ignored: the link leads to the feedback address.
void MainMenu::OpenLink(const std::string&) {
    FeedBack();
}

void MainMenu::FeedBack() {
    click();
    // With no address set, the button clicks and does nothing more.
    if (!feedbackAddress.empty())
        (void)zen::Opener::current().open(feedbackAddress);
}

void MainMenu::DiceReset() {
    zen::Prefs::current().setInt(keys::selectedDice, 0);
}

void MainMenu::DoScaleIcons() {
    zen::Tween::scaleX(zen::Ref<zen::SceneObject>(object()), 1.15f, 1.f).ease(zen::Ease::InBounce);
    zen::Tween::scaleY(zen::Ref<zen::SceneObject>(object()), 0.8875f, 1.f).ease(zen::Ease::InBounce);
}

void MainMenu::UpdateR() {
    // The top edge offset of a top-anchored rect is its anchored y.
    if (RT && RT->anchoredPosition.y > TargetBannerValue)
        RT->anchoredPosition.y += TargetBannerValue;
    if (UpperBar)
        UpperBar->setActive(true);
}

void MainMenu::inspect(zen::Inspector& out) const {
    out.field("scrollValue", scrollValue());
    out.field("ScrollerValue", ScrollerValue);
    out.field("LevelName", LevelName);
    out.field("isQuitPanelActive", isQuitPanelActive);
    out.field("ScrollerLerp", ScrollerLerp);
    out.field("ScrollerDeLerp", ScrollerDeLerp);
}

} // namespace shell
