/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * converts points between world, viewport and screen space. The screen conversions go through the
 * viewport ones, mapped by pixelRect(), which scales the camera's rect by one shared screen size.
 * Enabled cameras sit in the render registry, where main() looks for one.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace zen {
namespace {
glm::ivec2 gScreen{720, 1280};
} // namespace

Camera& Camera::setOrthographic(float size) {
    orthographic = true;
    orthographicSize = size;
    return *this;
}

Camera& Camera::setPerspective(float fovDegrees, float nearPlane, float farPlane) {
    orthographic = false;
    fieldOfView = fovDegrees;
    nearClipPlane = nearPlane;
    farClipPlane = farPlane;
    return *this;
}

Camera& Camera::setBackgroundGradient(glm::vec4 top, glm::vec4 bottom) {
    clearFlags = CameraClear::Gradient;
    backgroundTop = top;
    backgroundColor = bottom;
    return *this;
}

Camera& Camera::setBackground(glm::vec4 color) {
    clearFlags = CameraClear::Color;
    backgroundColor = backgroundTop = color;
    return *this;
}

// A zero or negative size is ignored, so the last good one stays in use.
void Camera::setScreenSize(int width, int height) {
    if (width > 0 && height > 0)
        gScreen = {width, height};
}

glm::ivec2 Camera::screenSize() {
    return gScreen;
}

// A tagged camera wins at once, whatever its depth. Among the rest, the strict comparison keeps
// the first one met on a tie; with no cameras the result is null.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : detail::renderRegistry().cameras) {
        if (c->object().compareTag("MainCamera"))
            return c;
        if (!best || c->depth < best->depth)
            best = c;
    }
    return best;
}

// The rect is cut to the screen: x 0.75 with width 0.5 leaves width 0.25, which on a 720-wide
// screen gives x 540 and width 180.
glm::vec4 Camera::pixelRect() const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
    const float w = std::min(r.z, 1.f - r.x), h = std::min(r.w, 1.f - r.y);
    return {r.x * gScreen.x, r.y * gScreen.y, w * gScreen.x, h * gScreen.y};
}

float Camera::aspect() const {
    const glm::vec4 p = pixelRect();
    return p.w > 0.f ? p.z / p.w : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
    // World to camera space; scale on the camera object does not distort the view.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    // Near is kept above zero and far beyond near, since an empty depth range would divide by zero
    // in the matrices.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.1f, 179.f)), aspect(), n, f);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 clip = viewProjection() * glm::vec4(world, 1.f);
    // Depth comes from the view matrix because clip z is not a linear distance in perspective. It
    // is negative behind the camera, where the perspective divide mirrors x and y.
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = worldToViewportPoint(world);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Undoes worldToViewportPoint() without inverting a matrix: it rebuilds the point in camera space,
// then rotates and moves it. In perspective the offset grows with z, so a 40 degree view puts the
// top edge at z 10 about 3.64 units up.
glm::vec3 Camera::viewportToWorldPoint(glm::vec3 viewport) const {
    const float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f, z = viewport.z;
    glm::vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * t * aspect() * z, ny * t * z, z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    const glm::vec4 r = pixelRect();
    return viewportToWorldPoint(
        {(screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f), screen.z});
}

// Two points at the same viewport position, one unit apart in depth, give the direction. The
// origin lies on the near plane, and orthographic rays come out parallel.
Ray Camera::viewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 a = viewportToWorldPoint({viewport, nearClipPlane});
    const glm::vec3 b = viewportToWorldPoint({viewport, nearClipPlane + 1.f});
    return {a, glm::normalize(b - a)};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    const glm::vec4 r = pixelRect();
    return viewportPointToRay(
        {(screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f)});
}

void Camera::inspect(Inspector& out) const {
    out.field("orthographic", orthographic);
    out.field(orthographic ? "orthographicSize" : "fieldOfView",
              orthographic ? orthographicSize : fieldOfView);
    out.field("depth", depth);
}

void Camera::onEnable() {
    detail::RenderRegistry::add(detail::renderRegistry().cameras, this);
}
void Camera::onDisable() {
    detail::RenderRegistry::remove(detail::renderRegistry().cameras, this);
}
// The registry holds plain pointers, so a dying camera must be taken out or main() would read
// freed memory.
Camera::~Camera() {
    detail::RenderRegistry::remove(detail::renderRegistry().cameras, this);
}

} // namespace zen
