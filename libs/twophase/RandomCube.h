#pragma once

#include "libs/twophase/Xoshiro256.h"

#include <string>

namespace twophase {

// A facelet string drawn uniformly from all cubes that can be reached by turning faces.
[[nodiscard]] std::string randomFacelets(Xoshiro256& rng);

} // namespace twophase
