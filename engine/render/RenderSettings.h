// RenderSettings: the scene-wide light environment (ambient, shadow reach). Scenes set it in their
// builder; the defaults are the house look (sky/ground ambient at 0.35).
#pragma once

#include <glm/vec4.hpp>

namespace zen {

struct RenderSettings {
    glm::vec4 ambientSky{0.949f, 0.957f, 1.f, 1.f};      // #F2F4FF
    glm::vec4 ambientGround{0.91f, 0.863f, 0.812f, 1.f}; // #E8DCCF
    float ambientIntensity = 0.35f;
    float shadowDistance = 15.f; // from the camera; toy scenes are small, so texels stay fine
    float shadowStrength = 0.6f; // gentle: a shadow keeps a share of the key light

    [[nodiscard]] static RenderSettings& current();
    static void reset() { current() = RenderSettings{}; }
};

} // namespace zen
