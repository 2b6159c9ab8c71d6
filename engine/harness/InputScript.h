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
// What a window's platform reports: "focus on|off", "minimize", "restore".
struct AppStateCommand {
    enum class What { Focus, Pause } what = What::Focus;
    bool on = true; // focus gained, or paused (minimised)
};

struct ScriptCommand {
    int frame = 0;
    int line = 0;
    std::variant<input::Event, ClickCommand, QuitCommand, AppStateCommand> action;
};

[[nodiscard]] Result<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                                  const std::string& fileName);
[[nodiscard]] Result<std::vector<ScriptCommand>> loadInputScript(const std::string& path);

} // namespace zen::harness
