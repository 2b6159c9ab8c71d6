// The spinner, fan and touch-dial toy scenes.
#pragma once

namespace zen {
class Scene;
}

namespace toys::tactile {

inline constexpr int kFidgetSpinnerIndex = 19;
inline constexpr int kFansIndex = 20;
inline constexpr int kTouchDialIndex = 21;

void buildFidgetSpinner(zen::Scene& scene);
void buildFans(zen::Scene& scene);
void buildTouchDial(zen::Scene& scene);

// Registers "19.FidgetSpinner", "20.Fans" and "21.TouchDial" with the catalogue.
void registerSpinnerScenes();

} // namespace toys::tactile
