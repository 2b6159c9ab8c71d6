// UIHandler: the shell of the menu and of every toy scene. It owns the three settings switches of
// the process (sound, vibration, music), loads them from the store on its first frame, and carries
// the shell buttons' operations: back to the menu, random play, the elapsed-time counter.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace shell {

class UIHandler : public zen::Behaviour {
public:
    // Process-wide settings; a scene without a UIHandler keeps the last scene's values.
    static inline bool isOnSound = true;
    static inline bool isOnVibrate = true;
    static inline bool isOnMusic = true;
    static inline zen::Ref<UIHandler> _instance;

    // Looks of each switch: element 0 is "off", element 1 is "on". MusicON may be empty.
    std::vector<zen::Ref<zen::SceneObject>> SoundONOff;
    std::vector<zen::Ref<zen::SceneObject>> VibrateON;
    std::vector<zen::Ref<zen::SceneObject>> MusicON;
    float Volume = 1.f;
    zen::Ref<zen::AudioSource> ButtonClickSound;

    zen::Ref<zen::SceneObject> Content;
    zen::Ref<zen::SceneObject> UpperBar;
    // Which toy's carried-over elapsed time the exit resets; the first one set counts.
    bool Hydroullic_Press = false, Juicerr = false, MazeBall = false, FramePainting = false,
         VegitableCutting = false, Soap_Cutting = false, PaperThrow = false;

    float timer = 0.f;
    bool isTimerRunning = false;
    int seconds = 0;
    // The in-scene shell runs the timer and asks for the entry ads; the menu does its own asking.
    bool shellDuties = true;

    // Settings operations (buttons and the sliding switches end here).
    void Sound(bool on);
    void Vibrate(bool on);
    void Music(bool on);
    // The level sliders: the sound's is the master volume ("GameSounds"), the music's the mixer's
    // music gain ("MusicVolume"); each 0..1, stored at once.
    void SoundVolume(float level);
    void MusicVolume(float level);
    // The music gain from the store, handed to the mixer (first frames and the music player).
    static void applyMusicVolume();

    // Shell operations.
    void LoadScene(const std::string& name);
    void LogsShowExit(const std::string& text = {});
    static void RandomplayCommon();
    void BannerContentShow();
    void StopTimer() { isTimerRunning = false; }
    void ResetTimer();
    void SendLogEvent(const std::string&) {}

    // Reloads the current scene from its build index: statics survive, the scene starts afresh.
    static void ReloadCurrentScene();
    // The tap feedback toys give: the clip when sound is on, a haptic pop when vibration is on.
    static void TapFeedback(zen::AudioSource* clickSound);

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    void playClick();
    static void showPair(const std::vector<zen::Ref<zen::SceneObject>>& looks, bool on);
};

} // namespace shell
