/*
 * Places the camera from the target's position and its own yaw; x and z follow at once, and only
 * the height lags.
 */
#include "games/maze/CF.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/maze/Util.h"

#include <cmath>

namespace games::maze {

using namespace zen;

void CF::onEnable() {
    Util::helpView = false;
    if (auto* cam = object().get<Camera>())
        cam->fieldOfView = 64.f;
}

void CF::onLateUpdate() {
    if (!target || Util::helpView)
        return;
    const vec3 t = target->transform().position();
    const float yaw = transform().eulerAngles().y;
    const vec3 flatForward = quatFromEuler({0.f, yaw, 0.f}) * vec3(0.f, 0.f, 1.f);
    // With damping 2 and a frame of 0.02 s, 4% of the height gap closes; the clamp stops a long
    // frame from overshooting.
    const float y = lerp(transform().position().y, t.y + height, clamp01(heightDamping * Time::deltaTime()));
    vec3 p = t - flatForward * distance;
    p.y = y;
    transform().setPosition(p);
    transform().lookAt(t);
}

} // namespace games::maze
