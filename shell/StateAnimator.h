// StateAnimator: a small animator of named states (each a function that starts its motion, usually
// tweens) and bool parameters, for the shell's few canned animations.
#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <map>
#include <string>

namespace shell {

class StateAnimator : public zen::Behaviour {
public:
    std::map<std::string, std::function<void()>, std::less<>> states;

    // Starts the state's motion; an unknown state is logged and ignored.
    void Play(const std::string& state);
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    [[nodiscard]] bool GetBool(const std::string& name) const;
    [[nodiscard]] const std::string& current() const { return current_; }
    void inspect(zen::Inspector& out) const override { out.field("state", current_); }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::string current_;
};

// settinganimation: the settings gear that drops its panel down and sends it back up.
class settinganimation : public zen::Behaviour {
public:
    zen::Ref<StateAnimator> _animator;
    bool animationtriger = true;
    zen::Ref<class UIHandler> uih;
    zen::Ref<zen::SceneObject> settingimage;

    void settingtoggle();
};

// shadowsettings: a scene that wants shorter shadows sets them on its first frame.
class shadowsettings : public zen::Behaviour {
public:
    void onStart() override;
};

} // namespace shell
