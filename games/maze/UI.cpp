/*
 * Runs the maze menu as a set of panels that showOnly switches between. onStart fills the size
 * sliders from the stored sizes and wires the buttons to panel changes, startLoading or leave.
 * startLoading begins the background load and hands over to the load routine, which fills the bar
 * and waits for a tap. Once loading_ is set, back, leave and a second startLoading do nothing.
 */
#include "games/maze/UI.h"

#include "engine/core/Bound.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "games/maze/Util.h"
#include "shell/PrefKeys.h"

#include <algorithm>
#include <string>

namespace games::maze {

using namespace zen;

namespace {
constexpr const char* kMainMenu = "MainMenu";
} // namespace

void UI::onStart() {
    (void)loadScoreTable();
    const struct {
        Ref<Slider> slider;
        Ref<Label> text;
        const char* key;
    } sizes[] = {{rowSlider, rowText, shell::keys::rowCount},
                 {columnSlider, columnText, shell::keys::colCount}};
    for (const auto& s : sizes) {
        if (!s.slider)
            continue;
        s.slider->minValue = kMinSize;
        s.slider->maxValue = kMaxSize;
        s.slider->setValue(static_cast<float>(storedMazeSize(s.key)), false);
        if (s.text)
            s.text->text = std::to_string(static_cast<int>(s.slider->value()));
        // Copied out of the loop because the listener outlives the local sizes array.
        Ref<Label> text = s.text;
        const std::string key = s.key;
        // Attached after the first setValue, so showing the stored size does not write it back
        // through this listener.
        s.slider->onValueChanged += [text, key](float v) {
            if (text)
                text->text = std::to_string(static_cast<int>(v));
            Prefs::current().setInt(key, static_cast<int>(v));
        };
    }

    showOnly(menuPanel);
    Ref<UI> self(this);
    auto bind = [&](Ref<Button>& b, auto fn) {
        if (b)
            b->onClick += zen::bound(self, fn);
    };
    bind(playButton, [](UI& ui) { ui.showOnly(ui.playPanel); });
    bind(hScoreButton, [](UI& ui) {
        ui.showOnly(ui.hScorePanel);
        if (ui.HScores)
            ui.HScores->text = scoreTableText();
    });
    bind(settingsButton, [](UI& ui) { ui.showOnly(ui.settingsPanel); });
    bind(exitButton, [](UI& ui) { ui.showOnly(ui.exitPanel); });
    for (Ref<Button>* back : {&playButtonBack, &hScoreButtonBack, &exitButtonBack})
        bind(*back, [](UI& ui) { ui.showOnly(ui.menuPanel); });
    // The slider listeners have already stored the sizes; OK is what copies them into Util.
    bind(settingsButtonOk, [](UI& ui) {
        if (ui.rowSlider)
            Util::row = static_cast<int>(ui.rowSlider->value());
        if (ui.columnSlider)
            Util::column = static_cast<int>(ui.columnSlider->value());
        ui.showOnly(ui.menuPanel);
    });
    bind(timeTrialPlayButton, [](UI& ui) { ui.startLoading(); });
    bind(exitButtonOk, [](UI& ui) { ui.leave(); });
    bind(backToMenuButton, [](UI& ui) { ui.leave(); });
}

void UI::onUpdate() {
    if (Input::getKeyDown(KeyCode::Escape))
        back();
}

void UI::back() {
    if (loading_)
        return; // the play scene is on its way
    // The loading panel is not in this list: with a load under way the method has already
    // returned.
    for (const Ref<SceneObject>* p : {&playPanel, &hScorePanel, &settingsPanel, &exitPanel})
        if (*p && (*p)->activeSelf()) {
            showOnly(menuPanel);
            return;
        }
    leave();
}

void UI::leave() {
    if (!loading_)
        SceneManager::loadScene(kMainMenu);
}

// A panel that matches none of the six, such as an empty reference, leaves them all hidden.
void UI::showOnly(const Ref<SceneObject>& panel) {
    for (Ref<SceneObject>* p :
         {&menuPanel, &playPanel, &hScorePanel, &settingsPanel, &exitPanel, &loadingPanel})
        if (*p)
            (*p)->setActive(*p == panel);
}

void UI::startLoading() {
    if (loading_)
        return;
    showOnly(loadingPanel);
    if (backToMenuButton)
        backToMenuButton->object().setActive(false); // the play scene is on its way: no way back now
    loading_ = SceneManager::loadSceneAsync(Util::gameSceneName);
    // Without an operation loading_ stays empty, so the back key can still leave from the loading
    // panel.
    if (!loading_)
        return;
    // Set before the routine starts, since load takes a false flag to mean that the tap is still
    // awaited.
    loading_->allowSceneActivation = false;
    startRoutine(load());
}

Routine UI::load() {
    while (!loading_->isDone()) {
        // A reported 0.9 counts as full: 0.45 gives 0.5.
        progress_ = clamp01(loading_->progress() / 0.9f);
        if (loadingImage) {
            const float scale = loadingImage->screenScale() > 0.f ? loadingImage->screenScale() : 1.f;
            // Pixels divided by the scale give canvas units: half progress on a 1080 pixel wide
            // screen at scale 2 makes the bar 270 wide.
            loadingImage->sizeDelta =
                vec2(progress_ * static_cast<float>(Camera::screenSize().x) / scale, 30.f);
        }
        if (progress_ >= 1.f) {
            if (loadingText)
                loadingText->text = "Done! Tap to continue";
            // After the first tap the flag is true, so later taps cannot move the starting time.
            if (!loading_->allowSceneActivation &&
                (Input::getKeyDown(KeyCode::Space) || Input::touchCount() > 0 ||
                 Input::getMouseButtonDown(0))) {
                loading_->allowSceneActivation = true;
                Util::startingTime = Time::time();
            }
        }
        co_await NextFrame{};
    }
}

void UI::inspect(Inspector& out) const {
    out.field("loading", static_cast<bool>(loading_));
    out.field("progress", progress_);
}

} // namespace games::maze
