// The state dump: what an observer sees of a run, as JSON text (format in ARCHITECTURE.md).
#pragma once

#include <string>

namespace zen {
class Engine;
}

namespace zen::harness {

[[nodiscard]] std::string stateDumpJson(Engine& engine);
[[nodiscard]] bool writeStateDump(Engine& engine, const std::string& path);

} // namespace zen::harness
