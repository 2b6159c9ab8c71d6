// The engine systems every run carries, in the order their frame phases need them.
#pragma once

#include "engine/harness/RunOptions.h"

namespace zen {
class Engine;
}

namespace zen::harness {

void addEngineSystems(Engine& engine, const RunOptions& options);

} // namespace zen::harness
