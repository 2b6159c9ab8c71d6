// Input scripts: one command per line, "FRAME VERB ARGS", '#' starts a comment. Frame 0 is the
// first frame of the run. A bad line is an error naming its file, line and what was expected.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"

#include <string>
#include <variant>
#include <vector>

namespace zen::harness {

struct ClickCommand {
    std::string target; // an object's name or path
};
struct QuitCommand {};

struct ScriptCommand {
    int frame = 0;
    int line = 0;
    std::variant<input::Event, ClickCommand, QuitCommand> action;
};

[[nodiscard]] Result<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                                  const std::string& fileName);
[[nodiscard]] Result<std::vector<ScriptCommand>> loadInputScript(const std::string& path);

} // namespace zen::harness
