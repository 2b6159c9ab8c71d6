/*
 * Eases the rig towards the active ball after the frame's other movement is done. The ball arrives
 * by event and is held as a Ref; a null one clears it, and the rig stops where it is.
 */
#include "games/bowling/FollowCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "games/bowling/BaseGameManager.h"

#include <algorithm>

namespace games::bowling {

void FollowCamera::onEnable() {
    ballSub_ = BaseGameManager::onSetActiveBall.subscribe([this](zen::Transform* t) {
        m_ballTransform = t ? zen::Ref<zen::SceneObject>(t->object()) : zen::Ref<zen::SceneObject>();
    });
}

void FollowCamera::onDisable() {
    BaseGameManager::onSetActiveBall.unsubscribe(ballSub_);
}

void FollowCamera::onLateUpdate() {
    // A smoothed frame time, so one long frame does not jolt the view.
    smoothedDt_ =
        smoothedDt_ == 0.f ? zen::Time::deltaTime() : zen::lerp(smoothedDt_, zen::Time::deltaTime(), 0.2f);
    if (!m_ballTransform)
        return;
    // At 60 frames a second this is about 0.083, a twelfth of the remaining gap per frame. The
    // clamp prevents overshoot when a frame exceeds 0.2 s.
    const float t = std::clamp(smoothedDt_ * lerpTime, 0.f, 1.f);
    const zen::vec3 target(0.f, 0.f, std::min(m_ballTransform->transform().position().z, maxZ));
    transform().setPosition(glm::mix(transform().position(), target, t));
}

} // namespace games::bowling
