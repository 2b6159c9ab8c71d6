// CF: the follow camera. Keeps its yaw, stays `distance` behind and `height` above the target,
// easing its height, and looks at it. It holds still while the help view is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace games::maze {

class CF : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> target;
    float distance = 5.f;
    float height = 3.f;
    float heightDamping = 2.f;

    void onEnable() override;
    void onLateUpdate() override;
};

} // namespace games::maze
