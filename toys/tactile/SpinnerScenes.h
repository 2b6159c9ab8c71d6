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

// Registers the three at their build indices, under the names the plan gives them.
void registerSpinnerScenes();

} // namespace toys::tactile
