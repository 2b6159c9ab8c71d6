/*
 * Loads the sound, vibration and music settings from the prefs when it starts, applies them, and
 * lets the switches and sliders change them later. Each switch method keeps four things in step:
 * the on/off look, the stored pref, the shared flag that other code reads, and the effect itself.
 * It also counts play time, loads scenes and clears the carried-over time of a toy on exit.
 */
#include "shell/UIHandler.h"

#include "ads/AdsController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "shell/BGMHandler.h"
#include "shell/Comfort.h"
#include "shell/MainMenu.h"
#include "shell/PrefKeys.h"
#include "shell/TimeCount.h"

#include <algorithm>
#include <cmath>

namespace shell {

// looks[0] is the off look and looks[1] the on look. The one to hide goes first, so the two are
// not active together; a list shorter than two is ignored.
void UIHandler::showPair(const std::vector<zen::Ref<zen::SceneObject>>& looks, bool on) {
    if (looks.size() < 2)
        return;
    if (looks[on ? 0 : 1])
        looks[on ? 0 : 1]->setActive(false);
    if (looks[on ? 1 : 0])
        looks[on ? 1 : 0]->setActive(true);
}

void UIHandler::playClick() {
    if (ButtonClickSound)
        ButtonClickSound->play();
}

void UIHandler::onStart() {
    _instance = zen::Ref<UIHandler>(*this);
    zen::Prefs& prefs = zen::Prefs::current();

    // With nothing stored yet, sound starts on at full volume; vibration and music below default
    // to on as well.
    if (prefs.getInt(keys::Sound, 1) == 1) {
        zen::AudioListener::setVolume(prefs.getFloat(keys::GameSounds, 1.f));
        isOnSound = true;
    } else {
        zen::AudioListener::setVolume(prefs.getFloat(keys::GameSounds, 0.f));
        isOnSound = false;
    }
    showPair(SoundONOff, isOnSound);

    isOnVibrate = prefs.getInt(keys::Vibrate, 1) == 1;
    showPair(VibrateON, isOnVibrate);

    isOnMusic = prefs.getInt(keys::Music, 1) == 1;
    showPair(MusicON, isOnMusic);

    zen::Haptics::current().initialise();
    applyMusicVolume();
    Comfort::apply();

    // Everything above applies to any scene with a handler; the timer and the ads belong only to
    // the one marked for shell duties.
    if (!shellDuties)
        return;
    // The shell's first frame is the scene's first: the time since the load is nothing yet.
    timer = 0.f;
    isTimerRunning = true;
    seconds = static_cast<int>(std::floor(timer));
    // The callback ignores its result, so ShowCollapse follows whether the interstitial reports
    // true or false.
    ads::AdsController::Instance().ShowInterstitial(
        [](bool) { ads::AdsController::Instance().ShowCollapse(); });
}

void UIHandler::onUpdate() {
    if (!isTimerRunning)
        return;
    // Scaled time, so the count stands still while the time scale is 0. seconds is its whole part:
    // 59.9 still reads 59.
    timer += zen::Time::deltaTime();
    seconds = static_cast<int>(std::floor(timer));
}

void UIHandler::onDestroy() {
    // A handler started later may have taken the slot already, and its entry must survive the end
    // of this one.
    if (_instance.get() == this)
        _instance = {};
}

void UIHandler::Sound(bool on) {
    zen::Prefs& prefs = zen::Prefs::current();
    if (on) {
        showPair(SoundONOff, true);
        Volume = 1.f;
        prefs.setFloat(keys::GameSounds, 1.f);
        prefs.setInt(keys::Sound, 1);
        // Not tested against isOnSound, which still holds the old state until the end of the
        // method and would swallow the click that confirms switching on.
        playClick();
    } else {
        Volume = 0.f;
        showPair(SoundONOff, false);
        prefs.setFloat(keys::GameSounds, Volume);
        prefs.setInt(keys::Sound, 0);
        if (isOnSound)
            playClick();
    }
    zen::AudioListener::setVolume(Volume);
    isOnSound = on;
}

void UIHandler::Vibrate(bool on) {
    showPair(VibrateON, on);
    if (on)
        zen::Haptics::current().pop(); // whatever the switch was: this is the taste of the setting
    zen::Prefs::current().setInt(keys::Vibrate, on ? 1 : 0);
    if (isOnSound)
        playClick();
    isOnVibrate = on;
}

void UIHandler::Music(bool on) {
    showPair(MusicON, on);
    zen::Prefs::current().setInt(keys::Music, on ? 1 : 0);
    if (isOnSound)
        playClick();
    isOnMusic = on;
    // The pref and isOnMusic both hold the new state by the time this runs.
    BGMHandler::Toggle();
}

void UIHandler::SoundVolume(float level) {
    // clamp would let NaN through, so anything not finite becomes full volume: 1.7 gives 1, -0.2
    // gives 0 and NaN gives 1.
    level = std::isfinite(level) ? std::clamp(level, 0.f, 1.f) : 1.f;
    Volume = level;
    zen::Prefs::current().setFloat(keys::GameSounds, level);
    // Sound that is off stays off: the level waits for the switch.
    if (isOnSound)
        zen::AudioListener::setVolume(level);
}

void UIHandler::MusicVolume(float level) {
    level = std::isfinite(level) ? std::clamp(level, 0.f, 1.f) : 1.f;
    zen::Prefs::current().setFloat(keys::MusicVolume, level);
    applyMusicVolume();
}

// Reads the level back from the prefs, so onStart and MusicVolume share one path. Without an audio
// system the stored level stays for a later start.
void UIHandler::applyMusicVolume() {
    if (zen::AudioSystem* audio = zen::AudioSystem::current())
        audio->setBusGain(zen::AudioBus::Music, zen::Prefs::current().getFloat(keys::MusicVolume, 1.f));
}

void UIHandler::LoadScene(const std::string& name) {
    zen::Prefs::current().setInt(keys::forMenu, 1);
    // The time scale outlives a scene, so leaving a paused toy would otherwise start the next
    // scene frozen.
    zen::Time::setTimeScale(1.f);
    if (isOnSound)
        playClick();
    zen::SceneManager::loadScene(name);
}

void UIHandler::LogsShowExit(const std::string&) {
    const std::pair<bool, TimedToy> flags[] = {{Hydroullic_Press, TimedToy::HydraullicPress},
                                               {Juicerr, TimedToy::Juicer},
                                               {MazeBall, TimedToy::MazeBall},
                                               {FramePainting, TimedToy::PaintingCounter},
                                               {VegitableCutting, TimedToy::CarrotKnife},
                                               {Soap_Cutting, TimedToy::SoapCutting},
                                               {PaperThrow, TimedToy::PaperThrowBall}};
    // The first set flag in table order wins and only its slot is cleared: with Juicerr and
    // MazeBall both set, MazeBall keeps its time.
    for (const auto& [set, toy] : flags)
        if (set) {
            TimeCount::of(toy) = 0;
            return;
        }
}

void UIHandler::RandomplayCommon() {
    MainMenu::Randomplay();
}

void UIHandler::BannerContentShow() {
    // From y = 0 the first call moves the content to -130; a second finds -130 not above the limit
    // and leaves it there.
    if (Content)
        if (auto* rt = Content->get<zen::RectTransform>())
            if (rt->anchoredPosition.y > -130.f) // the top edge of a top-anchored rect; twice moves once
                rt->anchoredPosition.y -= 130.f;
    if (UpperBar)
        UpperBar->setActive(true);
}

// isTimerRunning is untouched, so a running timer goes on counting from zero.
void UIHandler::ResetTimer() {
    timer = 0.f;
    seconds = 0;
}

void UIHandler::ReloadCurrentScene() {
    zen::SceneManager::loadScene(zen::SceneManager::activeSceneIndex());
}

// Sound and vibration are tested apart, so with sound off a tap can still be felt. A null
// clickSound skips only the sound.
void UIHandler::TapFeedback(zen::AudioSource* clickSound) {
    if (isOnSound && clickSound)
        clickSound->play();
    if (isOnVibrate)
        zen::Haptics::current().pop();
}

void UIHandler::inspect(zen::Inspector& out) const {
    out.field("isOnSound", isOnSound);
    out.field("isOnVibrate", isOnVibrate);
    out.field("isOnMusic", isOnMusic);
    out.field("Volume", Volume);
    out.field("timer", timer);
    out.field("seconds", seconds);
    out.field("isTimerRunning", isTimerRunning);
}

} // namespace shell
