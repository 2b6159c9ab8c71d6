// FlickScript: turns a quick press-move-release of the primary pointer into a flick (start, end,
// seconds taken) on the event hub.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace games::bowling {

class FlickScript : public zen::Behaviour {
public:
    float comfortZone = 0.1f; // pixels of vertical travel that make a swipe

    void onUpdate() override;

private:
    void evaluate();

    zen::vec3 m_touchStart{0.f}, m_touchEnd{0.f};
    float m_startTime = 0.f;
    bool m_couldbeswipe = false;
    bool pressed_ = false;
};

} // namespace games::bowling
