// LineRenderer: a polyline drawn as a ribbon that turns to face the camera, with width and colour
// running from start to end; unlit and blended.
#pragma once

#include "engine/render/DynamicRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace zen {

class LineRenderer : public DynamicRenderer {
public:
    std::vector<glm::vec3> points; // world space unless useWorldSpace is false
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.f}, endColor{1.f};

    void build(const CameraBasis& camera, Mesh& out) const override;
    std::string typeName() const override { return "LineRenderer"; }
    void inspect(Inspector& out) const override;
};

// A ribbon through world points, facing `cameraPosition`; shared by lines and trails.
void buildRibbon(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                 const std::vector<glm::vec4>& colors, glm::vec3 cameraPosition, Mesh& out);

} // namespace zen
