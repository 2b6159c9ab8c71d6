// FollowCamera: the camera rig glides down the lane after the active ball, up to the pins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace games::bowling {

class FollowCamera : public zen::Behaviour {
public:
    float maxZ = 18.f;
    float lerpTime = 5.f;

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    zen::Ref<zen::SceneObject> m_ballTransform;
    float smoothedDt_ = 0.f;
    int ballSub_ = 0;
};

} // namespace games::bowling
