/*
 * Projects a point 0.2 above each key onto the screen and moves its label there, in the late
 * update, after keys have moved.
 */
#include "toys/music/KeyLegends.h"

#include "engine/render/Camera.h"

namespace toys::music {

using namespace zen;

void KeyLegends::onLateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    for (auto& [key, label] : legends)
        if (key && label) {
            const vec3 p = camera->worldToScreenPoint(key->transform().position() + vec3(0.f, 0.2f, 0.f));
            label->anchoredPosition = vec2(p.x, p.y);
        }
}

} // namespace toys::music
