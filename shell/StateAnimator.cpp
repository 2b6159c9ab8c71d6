/*
 * Runs the start function of a named state, and lets a settings toggle alternate between the
 * "down" and "reverse" states.
 */
#include "shell/StateAnimator.h"

#include "engine/core/Log.h"
#include "shell/QualitySettings.h"
#include "shell/UIHandler.h"

namespace shell {

void StateAnimator::Play(const std::string& state) {
    auto it = states.find(state);
    if (it == states.end()) {
        ZEN_LOG_WARN("animator", "%s: no state '%s'", object().name().c_str(), state.c_str());
        return;
    }
    // Stored before the call, so a state function that plays another state leaves the later name
    // in place.
    current_ = state;
    if (it->second)
        it->second();
}

bool StateAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void settinganimation::settingtoggle() {
    // True means the next toggle drops the panel; the flag flips even without an animator.
    if (animationtriger) {
        if (_animator) {
            _animator->SetBool("run", true);
            _animator->Play("down");
        }
        animationtriger = false;
    } else {
        if (_animator)
            _animator->Play("reverse");
        animationtriger = true;
    }
    if (UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
}

void shadowsettings::onStart() {
    QualitySettings::shadowDistance = 30.f;
}

} // namespace shell
