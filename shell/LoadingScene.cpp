/*
 * Shows progress while the next scene loads behind it, then releases that scene. FakeLoading
 * starts the one routine, which waits for the ads, begins the held load, runs the bar on a timer
 * and finally asks for an interstitial whose callback allows activation. The bar follows
 * timeLoading, not the real load progress, which only inspect reports.
 */
#include "shell/LoadingScene.h"

#include "ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "shell/Comfort.h"
#include "shell/PrefKeys.h"
#include "shell/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell {

void LoadingScene::onStart() {
    if (animLoading)
        animLoading->play(0, "animation", true);
    zen::Time::setTimeScale(1.f);
    QualitySettings::keepScreenOn = true;
    QualitySettings::targetFrameRate = 120;
    if (loading_text)
        loading_text->text = "0%";
    FakeLoading();
}

void LoadingScene::FakeLoading() {
    if (started_)
        return;
    // Set before the routine starts and never cleared, so onStart and the splash's Updater can
    // both call this and get one load.
    started_ = true;
    startRoutine(loadRoutine());
}

zen::Routine LoadingScene::loadRoutine() {
    if (text_1)
        startRoutine(BlinkTextAlpha(text_1));
    ZEN_LOG_INFO("loading", "Start Loading Scene:");
    // Headless runs and benchmarks may skip both waits; the flow stays the same.
    const bool skip = zen::Prefs::current().getInt(keys::SkipLoadingWaits, 0) == 1;

    attemptTime_ = skip ? 0.f : consentWait;
    // Ends as soon as the ads are ready or the time runs out, so ads that never come up cannot
    // hold the player here.
    while (!ads::AdsController::Instance().IsInitialized() && attemptTime_ > 0.f) {
        co_await zen::NextFrame{};
        attemptTime_ -= zen::Time::deltaTime();
    }

    operation_ = zen::SceneManager::loadSceneAsync(loadlevelname);
    if (operation_)
        operation_->allowSceneActivation = false;
    else
        ZEN_LOG_ERROR("loading", "cannot load '%s'; staying on the loading screen", loadlevelname.c_str());

    const float total = skip ? 0.f : timeLoading;
    remaining_ = total;
    // With 2.5 of 10 seconds left, fill is 0.75 and the text "75%". When total is 0 the loop is
    // not entered, so the division by it never happens.
    while (remaining_ > 0.f) {
        const float fill = 1.f - remaining_ / total;
        if (barImage)
            barImage->fillAmount = fill;
        if (loading_text)
            loading_text->text = std::to_string(static_cast<int>(fill * 100.f)) + "%";
        co_await zen::NextFrame{};
        remaining_ -= zen::Time::deltaTime();
    }

    // Whatever the ad did, the menu may appear once it has loaded.
    std::weak_ptr<zen::AsyncOperation> op = operation_;
    ads::AdsController::Instance().ShowInterstitial([op](bool) {
        if (auto o = op.lock())
            o->allowSceneActivation = true;
    });
}

zen::Routine LoadingScene::BlinkTextAlpha(zen::Ref<zen::Label> label) {
    float t = 0.f;
    while (label) {
        // A blink is a flash: never more of them a second than the flash gap allows.
        t += zen::Time::deltaTime() * std::min(blinkSpeed, 1.f / Comfort::flashGap());
        // Maps the sine from -1..1 to an alpha of 0..1: it starts at 0.5, peaks at t = 0.25 and is
        // gone at t = 0.75.
        label->color.a = (std::sin(2.f * std::numbers::pi_v<float> * t) + 1.f) * 0.5f;
        co_await zen::NextFrame{};
    }
}

void LoadingScene::inspect(zen::Inspector& out) const {
    out.field("started", started_);
    out.field("fill", barImage ? barImage->fillAmount : 0.f);
    out.field("loadProgress", operation_ ? operation_->progress() : 0.f);
}

} // namespace shell
