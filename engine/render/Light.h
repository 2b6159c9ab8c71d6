// Light: the key light (directional, along its transform's forward) or a point light. The first
// directional light with shadows on casts the scene's shadows; point lights cast none.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace zen {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.f, 0.97f, 0.92f, 1.f}; // warm white, sRGB
    float intensity = 1.f;
    float range = 10.f;  // point lights fade to zero here
    bool shadows = true; // the key light casts the scene's soft shadows unless told not to
    uint32_t cullingMask = ~0u;

    std::string typeName() const override { return "Light"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    ~Light() override;
};

} // namespace zen
