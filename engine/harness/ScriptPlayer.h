// ScriptPlayer: feeds an input script into InputSystem frame by frame, and plays the platform's
// focus and minimise changes on the engine. Added before InputSystem so
// the events it pushes are polled in the same frame.
#pragma once

#include "engine/core/System.h"
#include "engine/harness/InputScript.h"

#include <functional>
#include <optional>

namespace zen {
class SceneObject;
}

namespace zen::harness {

class ScriptPlayer final : public System {
public:
    // Where a "click NAME" lands: the screen centre of a UI element or of a world object.
    using Locator = std::function<std::optional<vec2>(SceneObject&)>;

    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    [[nodiscard]] const char* name() const override { return "script"; }
    void pollInput() override;
    // A suspended app still follows its script, which is what brings the focus back.
    void pollWhileSuspended() override { pollInput(); }
    void setLocator(Locator locator) { locator_ = std::move(locator); }
    [[nodiscard]] bool finished() const { return next_ >= commands_.size() && !pendingRelease_; }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int frame_ = 0;
    bool pendingRelease_ = false;
    Locator locator_;
};

} // namespace zen::harness
