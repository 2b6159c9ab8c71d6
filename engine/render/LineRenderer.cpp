/*
 * Turns a list of points into a flat ribbon mesh that faces the camera, and keeps dynamic
 * renderers registered while they are enabled. LineRenderer::build() prepares world-space points
 * with a width and colour for each, then buildRibbon() makes two vertices per point and two
 * triangles per segment.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

#include <glm/geometric.hpp>

namespace zen {

// Refreshed from the public fields on each call, so a change to them shows the next time this is
// called.
const Material& DynamicRenderer::material() const {
    material_.lit = false;
    material_.doubleSided = true;
    material_.texture = texture;
    material_.blend = additive ? BlendMode::Additive : BlendMode::Transparent;
    return material_;
}

void DynamicRenderer::onEnable() {
    detail::RenderRegistry::add(detail::renderRegistry().dynamics, this);
}
void DynamicRenderer::onDisable() {
    detail::RenderRegistry::remove(detail::renderRegistry().dynamics, this);
}
DynamicRenderer::~DynamicRenderer() {
    detail::RenderRegistry::remove(detail::renderRegistry().dynamics, this);
}

// Widths and colors must have an entry for every point. Fewer than two points leave an empty mesh,
// still marked changed so the old ribbon goes.
void buildRibbon(const std::vector<glm::vec3>& p, const std::vector<float>& widths,
                 const std::vector<glm::vec4>& colors, glm::vec3 cameraPosition, Mesh& out) {
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.indices.clear();
    const size_t m = p.size();
    if (m >= 2) {
        for (size_t i = 0; i < m; ++i) {
            const glm::vec3 prev = p[i > 0 ? i - 1 : i], next = p[i + 1 < m ? i + 1 : i];
            glm::vec3 tangent = next - prev;
            if (glm::dot(tangent, tangent) < 1e-12f)
                tangent = glm::vec3(1, 0, 0);
            const glm::vec3 toCam = cameraPosition - p[i];
            // Perpendicular to both the line and the view direction, which turns the ribbon's face
            // to the camera. It vanishes when the line points straight at the camera, hence the
            // fallback to up.
            glm::vec3 side = glm::cross(tangent, toCam);
            const float len = glm::length(side);
            side = len > 1e-8f ? side / len : glm::vec3(0, 1, 0);
            const float t = float(i) / float(m - 1);
            const float w = widths[i] * 0.5f;
            const glm::vec3 normal = glm::length(toCam) > 1e-8f ? glm::normalize(toCam) : glm::vec3(0, 0, -1);
            out.positions.push_back(p[i] - side * w);
            out.positions.push_back(p[i] + side * w);
            out.normals.insert(out.normals.end(), {normal, normal});
            out.uvs.insert(out.uvs.end(), {glm::vec2(t, 0), glm::vec2(t, 1)});
            out.colors.insert(out.colors.end(), {colors[i], colors[i]});
            if (i > 0) {
                // For i = 1, a is 0 and the triangles are 0, 1, 3 and 0, 3, 2, joining the vertex
                // pairs of points 0 and 1.
                const uint32_t a = static_cast<uint32_t>(2 * (i - 1));
                out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            }
        }
    }
    out.markChanged();
}

void LineRenderer::build(const CameraBasis& camera, Mesh& out) const {
    std::vector<glm::vec3> p(points);
    if (!useWorldSpace)
        for (glm::vec3& q : p)
            q = transform().transformPoint(q);
    // Repeating the first point closes the ribbon; with two points it would only retrace the same
    // segment. Width and colour still reach their end values at the seam.
    if (loop && p.size() > 2)
        p.push_back(p.front());
    std::vector<float> widths(p.size());
    std::vector<glm::vec4> colors(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const float t = p.size() > 1 ? float(i) / float(p.size() - 1) : 0.f;
        widths[i] = glm::mix(startWidth, endWidth, t);
        colors[i] = glm::mix(startColor, endColor, t);
    }
    buildRibbon(p, widths, colors, camera.position, out);
}

void LineRenderer::inspect(Inspector& out) const {
    out.field("points", static_cast<int>(points.size()));
    out.field("color", startColor);
}

} // namespace zen
