// The music toys' scenes: piano, xylophone, drum set, wind instruments, telephone and typing keyboard, each
// built on the toy kit.
#pragma once

namespace zen {
class Scene;
}

namespace toys::music {

inline constexpr int kPianoIndex = 40, kXylophoneIndex = 43, kDrumSetIndex = 44, kWoodWindsIndex = 64,
                     kTelephoneIndex = 67, kKeyBoardIndex = 68;

void buildPiano(zen::Scene& scene);
void buildXylophone(zen::Scene& scene);
void buildDrumSet(zen::Scene& scene);
void buildWoodWinds(zen::Scene& scene);
void buildKeyBoard(zen::Scene& scene);
void buildTelephone(zen::Scene& scene);

// The rotary dial's geometry: the finger stop's bearing (degrees clockwise from the top), and for the
// hole of digit n (1..9, 10 for 0) its bearing at rest and how far it pulls to the stop.
inline constexpr float kFingerStopBearing = 120.f;
[[nodiscard]] float telephonePull(int n);
[[nodiscard]] float telephoneHoleBearing(int n);

void registerMusicScenes();

} // namespace toys::music
