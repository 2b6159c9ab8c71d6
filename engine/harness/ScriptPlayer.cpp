/*
 * Replays script commands against a counter that advances once per poll. Each poll first sends the
 * release owed by an earlier click, then runs the commands that are due: input events go into
 * InputSystem's queue, while quit, focus and pause act on the engine at once.
 */
#include "engine/harness/ScriptPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zen::harness {

void ScriptPlayer::pollInput() {
    Engine& engine = Engine::current();
    InputSystem* input = engine.system<InputSystem>();
    if (pendingRelease_ && input) { // a click releases one frame after its press
        input->push(input::PointerUp{0});
        pendingRelease_ = false;
    }
    // The list is walked in order and not sorted, so a command behind one with a later frame waits
    // for it, then runs in the same poll.
    for (; next_ < commands_.size() && commands_[next_].frame <= frame_; ++next_) {
        const ScriptCommand& cmd = commands_[next_];
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, input::Event>) {
                    if (input)
                        input->push(a);
                } else if constexpr (std::is_same_v<A, QuitCommand>) {
                    engine.requestQuit();
                } else if constexpr (std::is_same_v<A, AppStateCommand>) {
                    if (a.what == AppStateCommand::What::Focus)
                        engine.setApplicationFocus(a.on);
                    else
                        engine.setApplicationPaused(a.on);
                } else if constexpr (std::is_same_v<A, ClickCommand>) {
                    SceneObject* target = engine.find(a.target);
                    // Without a locator even an object that was found has no position, and the
                    // click is skipped with the warning below.
                    std::optional<vec2> at = target && locator_ ? locator_(*target) : std::nullopt;
                    if (!target || !at) {
                        ZEN_LOG_WARN("script", "line %d: click '%s': %s", cmd.line, a.target.c_str(),
                                     target ? "it has no place on the screen" : "no object of that name");
                        // Leaves only the visitor; the loop goes on with the next command.
                        return;
                    }
                    if (input) {
                        input->push(input::PointerMove{*at});
                        input->push(input::PointerDown{*at, 0});
                        pendingRelease_ = true;
                    }
                }
            },
            cmd.action);
    }
    // Counted after the commands, so the first poll plays frame 0.
    ++frame_;
}

} // namespace zen::harness
