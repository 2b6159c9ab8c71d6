// The device tier the splash chooses lives in the engine, where the renderer and the window read it
// (level, shadow distance, frame rate); the toys read LoadSceneSplash::LowEndDevices.
#pragma once

#include "engine/render/QualitySettings.h"

namespace shell {

using QualitySettings = zen::QualitySettings;

} // namespace shell
