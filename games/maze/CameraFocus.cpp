#include "games/maze/CameraFocus.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "games/maze/BannerSpace.h"
#include "games/maze/CF.h"
#include "games/maze/MazeSpawner.h"

#include <algorithm>
#include <cmath>

namespace games::maze {

using namespace zen;

FocusReach focusReach(float pitchDegrees, float fovDegrees, float aspect, vec4 freeArea) {
    const float pitch = glm::radians(pitchDegrees), tanHalf = std::tan(glm::radians(fovDegrees) / 2.f);
    const float back = 1.f / std::tan(pitch); // the camera's distance behind the focus
    // A screen row at viewport height v looks down at pitch - atan((2v - 1) tanHalf).
    auto groundZ = [&](float v) {
        const float depression = pitch - std::atan((2.f * v - 1.f) * tanHalf);
        return std::cos(depression) / std::max(std::sin(depression), 1e-3f) - back;
    };
    FocusReach r;
    r.nearZ = groundZ(freeArea.y);
    r.farZ = groundZ(freeArea.w);
    const float nearTilt = std::atan((1.f - 2.f * freeArea.y) * tanHalf);
    const float nearDepth = std::cos(nearTilt) / std::max(std::sin(pitch + nearTilt), 1e-3f);
    r.halfWidthNear = nearDepth * tanHalf * aspect * (freeArea.z - freeArea.x);
    return r;
}

void CameraFocus::onUpdate() {
    if (!ball)
        return;
    const vec3 at = ball->transform().position();
    const Camera* camera = follow ? follow->object().get<Camera>() : nullptr;
    if (!spawner || !spawner->built() || !follow || !camera) {
        transform().setPosition(at);
        return;
    }
    const MazeSpawner& m = *spawner;
    const float minX = -m.CellWidth / 2.f - margin, maxX = (m.Columns - 0.5f) * m.CellWidth + margin;
    const float minZ = -m.CellHeight / 2.f - margin, maxZ = (m.Rows - 0.5f) * m.CellHeight + margin;
    // The bottom banner's strip is never part of the free area, whatever the screen.
    vec4 area = freeArea;
    const glm::ivec2 screen = Camera::screenSize();
    if (screen.y > 0)
        area.y = std::max(area.y,
                          (bannerStripPixels(vec2(screen)) + kBannerMargin) / static_cast<float>(screen.y));
    const FocusReach unit = focusReach(pitch, camera->fieldOfView, camera->aspect(), area);
    // The height that shows the whole maze, held within reach of reading it; fixed after the first
    // frame except when the screen turns, so the camera does not breathe as the ball rolls.
    if (height_ <= 0.f || aspect_ != camera->aspect() || bottom_ != area.y) {
        const float fit =
            std::max((maxZ - minZ) / (unit.farZ - unit.nearZ), (maxX - minX) / (2.f * unit.halfWidthNear));
        height_ = std::clamp(fit, minHeight, maxHeight);
        aspect_ = camera->aspect();
        bottom_ = area.y;
        follow->height = height_;
        follow->distance = height_ / std::tan(glm::radians(pitch));
    }
    const float nearZ = unit.nearZ * height_, farZ = unit.farZ * height_;
    const float halfWidth = unit.halfWidthNear * height_;
    vec3 focus = at;
    focus.x = maxX - minX > 2.f * halfWidth ? std::clamp(at.x, minX + halfWidth, maxX - halfWidth)
                                            : (minX + maxX) / 2.f;
    focus.z = maxZ - minZ > farZ - nearZ ? std::clamp(at.z, minZ - nearZ, maxZ - farZ)
                                         : (minZ + maxZ) / 2.f - (nearZ + farZ) / 2.f;
    transform().setPosition(focus);
}

void CameraFocus::inspect(Inspector& out) const {
    out.field("height", height_);
}

} // namespace games::maze
