/*
 * Paints layered shapes in a 100-unit square centred in the node, so the picture keeps its
 * proportions whatever the node's shape. Tile, disc and bubbles take their tints from the accent.
 */
#include "ads/house/HouseIcon.h"

#include <glm/common.hpp>

#include <algorithm>

namespace ads::house {

using zen::vec2;
using zen::vec3;
using zen::vec4;

void HouseIcon::paint(zen::UiPainter& painter, const zen::UiNode& node) {
    const float unit = std::min(node.screen.size().x, node.screen.size().y) / 100.f; // 100 units across
    const vec2 centre = node.screen.center();
    const vec4 mul = drawnColor();
    // Positions and sizes are units from the centre. In a 200 by 300 node a unit is 2, so the
    // 92-unit tile is 184 across.
    auto shape = [&](vec2 at, vec2 size, float radius, vec4 color) {
        zen::ShapeStyle s;
        s.color = color * mul;
        s.radius = radius * unit;
        const vec2 p = centre + at * unit;
        painter.shape({p - size * 0.5f * unit, p + size * 0.5f * unit}, s);
    };
    auto circle = [&](vec2 at, float r, vec4 color) { shape(at, vec2(2.f * r), r, color); };
    const vec4 light(glm::mix(vec3(accent), vec3(1.f), 0.55f), accent.a);
    const vec4 dark(vec3(accent) * 0.72f, accent.a);

    shape({0.f, 0.f}, {92.f, 92.f}, 24.f, accent);
    // Must come before the white disc of equal radius, which covers all but its offset edge.
    circle({2.f, -3.f}, 30.f, dark);
    circle({0.f, 0.f}, 30.f, vec4(1.f));
    circle({0.f, 0.f}, 19.f, light);
    circle({-6.f, 6.f}, 6.f, vec4(1.f, 1.f, 1.f, 0.9f));
    circle({31.f, 31.f}, 8.f, light);
    circle({-33.f, -30.f}, 6.f, light);
    circle({36.f, -26.f}, 4.f, vec4(1.f, 1.f, 1.f, 0.8f));
}

} // namespace ads::house
