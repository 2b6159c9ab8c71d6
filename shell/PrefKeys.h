// Every preference key the app uses, with its type and the default a read takes when it is absent.
// Code reads and writes through these names so a typo cannot split a setting in two.
#pragma once

#include <string>
#include <string_view>

namespace shell::keys {

// Settings
inline constexpr const char* Sound = "Sound";             // int 0/1, default 1
inline constexpr const char* GameSounds = "GameSounds";   // float 0..1, default 1 when Sound is 1, else 0
inline constexpr const char* Vibrate = "Vibrate";         // int 0/1, default 1
inline constexpr const char* Music = "Music";             // int 0/1, default 1
inline constexpr const char* AudioVolume = "AudioVolume"; // float, default 1 (bowling)
inline constexpr const char* MusicVolume = "MusicVolume"; // float 0..1, default 1: the music's own level
// Comfort, int 0/1, default 0: no timers, scores, meter or celebrations; no shakes, gentler motion;
// effects flash at most once a second.
inline constexpr const char* CalmMode = "CalmMode";
inline constexpr const char* ReducedMotion = "ReducedMotion";
inline constexpr const char* FlashLimit = "FlashLimit";

// First run, navigation and counters
inline constexpr const char* FirstTimeInstallOnDevice = "FirstTimeInstallOnDevice"; // int, default 0
inline constexpr const char* FirstTimeInstall = "FirstTimeInstall";                 // int, default 0
inline constexpr const char* forMenu = "forMenu";                                   // int
inline constexpr const char* TotalPlaytime = "TotalPlaytime";                       // float seconds
inline constexpr const char* TutorialHand = "TutorialHand";                         // int
inline constexpr const char* show_rate = "show_rate";                               // int, default 0
inline constexpr const char* showed_rate = "showed_rate";                           // int, default 0
// The menu's favourites panel: scene names, comma-separated (string).
inline constexpr const char* Favorites = "Favorites";
// Developer flag (headless runs, benchmarks): 1 skips the loading screen's two waits.
inline constexpr const char* SkipLoadingWaits = "SkipLoadingWaits";

// Games
inline constexpr const char* rowCount = "rowCount"; // int, read as 3 when below 4
inline constexpr const char* colCount = "colCount";
inline constexpr const char* s1 = "s1"; // maze top three, int, default 0
inline constexpr const char* s2 = "s2";
inline constexpr const char* s3 = "s3";
inline constexpr const char* score = "score";           // bottle flip best, int
inline constexpr const char* diceColorR = "diceColorR"; // floats, read only when all three exist
inline constexpr const char* diceColorG = "diceColorG";
inline constexpr const char* diceColorB = "diceColorB";
inline constexpr const char* diceCount = "diceCount";                     // int, read only when present
inline constexpr const char* fallMultiplierSpeed = "fallMultiplierSpeed"; // float, scene value when absent
inline constexpr const char* selectedDice = "selectedDice";               // int, default 0
inline constexpr const char* IsDotWhite = "IsDotWhite";                   // int 0/1
inline constexpr const char* Alley = "Alley";                             // int, default 0
inline constexpr const char* Enemy = "Enemy";                             // int, default 0
inline constexpr const char* AIDifficultyX = "AIDifficultyX";             // int, default 1
inline constexpr const char* AisToSpawn = "AisToSpawn";                   // int, default 0
inline constexpr const char* HumansToSpawn = "HumansToSpawn";             // int, default 0
inline constexpr const char* Rank = "Rank";                               // int, default 0

} // namespace shell::keys

namespace shell {

// "spinner" + 3 + "Unlock" -> "spinner3Unlock"; the suffix's case is fixed per toy family.
[[nodiscard]] std::string unlockKey(std::string_view prefix, int number, std::string_view suffix);
// A variant is unlocked only when its key holds the int 1; any other value or type, or no key, keeps
// it locked.
[[nodiscard]] bool isUnlocked(const std::string& key);

} // namespace shell
