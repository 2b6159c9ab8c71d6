/*
 * Moves and zooms the camera from touch or mouse input, but only while the shared help view flag
 * is on. Touches take precedence: two or more zoom, one pans, and the mouse is read only when no
 * finger is down. Both pan and zoom work on differences, so the last positions must be stored on
 * each frame that uses them.
 */
#include "games/maze/CameraHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/maze/Util.h"

#include <algorithm>

namespace games::maze {

using namespace zen;

void CameraHandler::onStart() {
    // The behaviour switches itself off at its first start and waits to be enabled; the flag keeps
    // a repeated start from switching it off again.
    if (!disabledOnce_) {
        disabledOnce_ = true;
        setEnabled(false);
    }
}

void CameraHandler::onUpdate() {
    if (!Util::helpView)
        return;
    const std::vector<Touch> touches = Input::touches();
    if (!touches.empty()) {
        if (touches.size() >= 2) {
            const vec2 now[2] = {touches[0].position, touches[1].position};
            // The first two-finger frame only records positions, as there is no earlier distance
            // to compare. After that, fingers moving from 100 to 120 pixels apart narrow the view
            // by 20 * 0.2 = 4 degrees.
            if (wasZoomingLastFrame_)
                zoom(glm::distance(now[0], now[1]) -
                         glm::distance(lastZoomPositions_[0], lastZoomPositions_[1]),
                     ZoomSpeedTouch);
            lastZoomPositions_[0] = now[0];
            lastZoomPositions_[1] = now[1];
            wasZoomingLastFrame_ = true;
            return;
        }
        wasZoomingLastFrame_ = false;
        const Touch& t = touches[0];
        if (t.phase == TouchPhase::Began) {
            lastPanPosition_ = t.position;
            panFingerId_ = t.fingerId;
        } else if (t.fingerId == panFingerId_ && t.phase == TouchPhase::Moved) {
            pan(t.position);
        }
        return;
    }
    wasZoomingLastFrame_ = false;
    if (Input::getMouseButtonDown(0))
        lastPanPosition_ = Input::mousePosition();
    else if (Input::getMouseButton(0))
        pan(Input::mousePosition());
    zoom(Input::getAxis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void CameraHandler::pan(vec2 position) {
    Camera* cam = object().get<Camera>();
    if (!cam)
        return;
    const glm::ivec2 screen = Camera::screenSize();
    // Dividing by the screen size makes a drag across the full width move 60 units at any
    // resolution. Old minus new moves the camera against the finger, so the maze appears to follow
    // it.
    const vec2 offset = (lastPanPosition_ - position) / vec2(std::max(1, screen.x), std::max(1, screen.y));
    vec3 p = transform().position() + vec3(offset.x * PanSpeed, 0.f, offset.y * PanSpeed);
    // The bounds reach past the far corner of a large maze, so all of it can be looked at.
    p.x = std::clamp(p.x, BoundsX.x, BoundsX.y + std::max(0.f, Util::lastFloorPosition.x));
    p.z = std::clamp(p.z, BoundsZ.x, BoundsZ.y + std::max(0.f, Util::lastFloorPosition.z));
    transform().setPosition(p);
    lastPanPosition_ = position;
}

void CameraHandler::zoom(float offset, float speed) {
    if (offset == 0.f)
        return;
    if (Camera* cam = object().get<Camera>())
        cam->fieldOfView = std::clamp(cam->fieldOfView - offset * speed, ZoomBounds.x, ZoomBounds.y);
}

} // namespace games::maze
