// Camera: draws the layers in its culling mask into its viewport rect, looking along its forward (+z).
// Screen points are logical pixels, origin bottom-left; viewport points run 0..1; a point's z is its
// distance along the camera's forward.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace zen {

enum class CameraClear { Color, Gradient, DepthOnly, Nothing };

class Camera;

// The finished colour image, handed to a camera's post-image hook after every camera has drawn. The
// framebuffer holding it is bound; a hook may draw into it (a full-screen pass) or read it.
struct PostImage {
    uint32_t colorTexture = 0;
    uint32_t framebuffer = 0;
    int width = 0, height = 0; // physical pixels
    const Camera* camera = nullptr;
    uint32_t depthTexture = 0; // the image's depth, when the camera asked for it (postImageDepth)
};

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 40.f;     // vertical, degrees
    float orthographicSize = 5.f; // half the view height in world units
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.f;
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f}; // x, y, width, height in viewport units
    CameraClear clearFlags = CameraClear::Color;
    glm::vec4 backgroundColor{0.992f, 0.965f, 0.925f, 1.f}; // #FDF6EC; the bottom with a gradient
    glm::vec4 backgroundTop{0.992f, 0.965f, 0.925f, 1.f};
    uint32_t cullingMask = ~0u; // bit n draws layer n
    float depth = 0.f;          // lower draws first
    std::function<void(const PostImage&)> onPostImage;
    bool postImageDepth = false; // hand the hook a copy of the depth (fog, depth of field)

    Camera& setOrthographic(float size);
    Camera& setPerspective(float fovDegrees, float nearPlane = 0.1f, float farPlane = 100.f);
    // Vertical gradient background (LOOK's backgrounds), top to bottom.
    Camera& setBackgroundGradient(glm::vec4 top, glm::vec4 bottom);
    Camera& setBackground(glm::vec4 color);

    // The logical screen every camera maps to; the renderer sets it from its size.
    static void setScreenSize(int width, int height);
    [[nodiscard]] static glm::ivec2 screenSize();
    // The enabled camera tagged "MainCamera", else the enabled one with the lowest depth.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] glm::vec4 pixelRect() const; // x, y, w, h in logical pixels
    [[nodiscard]] float aspect() const;
    [[nodiscard]] glm::mat4 viewMatrix() const;
    [[nodiscard]] glm::mat4 projectionMatrix() const;
    [[nodiscard]] glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    [[nodiscard]] Ray screenPointToRay(glm::vec2 screen) const;
    [[nodiscard]] glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    [[nodiscard]] glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
    [[nodiscard]] Ray viewportPointToRay(glm::vec2 viewport) const;

    std::string typeName() const override { return "Camera"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    ~Camera() override;
};

} // namespace zen
