// Voronoi cells of 2D sites clipped to a convex boundary, with Lloyd relaxation. Each cell is the
// boundary cut by the half-planes towards every other site: plenty for the few dozen sites a wall has.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <vector>

namespace zen {

using Polygon2 = std::vector<glm::vec2>;

struct VoronoiCell {
    int site = 0;     // index into the sites given
    Polygon2 corners; // counter-clockwise, at least three
};

// Signed: positive when counter-clockwise.
[[nodiscard]] float polygonArea(const Polygon2& polygon);
[[nodiscard]] glm::vec2 polygonCentroid(const Polygon2& polygon);
[[nodiscard]] Polygon2 rectanglePolygon(glm::vec2 min, glm::vec2 max);
// The part of `polygon` on the side of the line through `point` that `normal` points away from.
[[nodiscard]] Polygon2 clipHalfPlane(const Polygon2& polygon, glm::vec2 point, glm::vec2 normal);

// The boundary must be convex with a non-zero area (either winding). Cells come in site order; a site
// that repeats an earlier one, or whose cell misses the boundary, gets none.
[[nodiscard]] Result<std::vector<VoronoiCell>> voronoiCells(const std::vector<glm::vec2>& sites,
                                                            const Polygon2& boundary);
// Moves each site to its cell's centroid, `passes` times; sites without a cell stay where they are.
[[nodiscard]] Status lloydRelax(std::vector<glm::vec2>& sites, const Polygon2& boundary, int passes = 1);
// Uniform in the rectangle, edges included.
[[nodiscard]] std::vector<glm::vec2> randomSites(RandomStream& rng, int count, glm::vec2 min, glm::vec2 max);

} // namespace zen
