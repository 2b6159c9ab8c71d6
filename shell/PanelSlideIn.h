// PanelSlideIn: a panel rises 40 px into place each time it opens (0.22 s, ease-out cubic, real time
// so it also runs over a paused toy).
#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/TweenHandle.h"

namespace shell {

class PanelSlideIn : public zen::Behaviour {
public:
    float distance = 40.f;
    float duration = 0.22f;

    void onEnable() override;
    void onDisable() override;

private:
    zen::TweenHandle slide_;
    zen::vec2 rest_{0.f};
    bool restKnown_ = false;
};

} // namespace shell
