/*
 * Follows the primary pointer frame by frame and sends at most one flick per press, at release.
 * While the button is held m_couldbeswipe is judged again and again, so its latest value decides.
 */
#include "games/bowling/FlickScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/bowling/BaseGameManager.h"

#include <cmath>

namespace games::bowling {

void FlickScript::onUpdate() {
    const zen::vec2 p = zen::Input::mousePosition();
    const zen::vec3 at(p.x, p.y, 0.f);
    if (zen::Input::getMouseButtonDown(0)) {
        m_touchStart = at;
        m_couldbeswipe = true;
        // Taken at the press, so a pause before the swipe counts towards the flick's duration.
        m_startTime = static_cast<float>(zen::Time::time());
        pressed_ = true;
    } else if (pressed_ && zen::Input::getMouseButton(0)) {
        if (glm::length(at - m_touchStart) > 0.f && zen::Input::mouseDelta() != zen::vec2(0.f))
            m_couldbeswipe = std::abs(at.y - m_touchStart.y) >= comfortZone;
        else if (zen::Input::mouseDelta() == zen::vec2(0.f))
            m_couldbeswipe = false; // resting before lifting is not a swipe unless it moves again
    }
    if (pressed_ && zen::Input::getMouseButtonUp(0)) {
        pressed_ = false;
        if (m_couldbeswipe) {
            m_touchEnd = at;
            evaluate();
        }
    }
}

void FlickScript::evaluate() {
    // A quick tap can reach this point with m_couldbeswipe still true from the press, so the
    // travel is measured again and a tap without vertical movement sends nothing.
    if (std::abs(m_touchEnd.y - m_touchStart.y) > comfortZone)
        BaseGameManager::flick(m_touchStart, m_touchEnd, static_cast<float>(zen::Time::time()) - m_startTime);
}

} // namespace games::bowling
