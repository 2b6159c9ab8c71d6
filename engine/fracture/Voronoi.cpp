/*
 * Cuts a convex boundary into one cell per distinct site and offers the polygon helpers that this
 * needs. voronoiCells first has the boundary checked and turned counter-clockwise, then clips a
 * copy of it against the bisector to each other site, so the cells inherit that winding.
 * lloydRelax feeds the centroids of those cells back in as the new sites. There is no shared
 * state; bad boundaries come back as errors.
 */
#include "engine/fracture/Voronoi.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace zen {

namespace {

constexpr float kSameSite = 1e-6f;

float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Result<Polygon2> checkedBoundary(const Polygon2& boundary) {
    if (boundary.size() < 3)
        return Error{"boundary has " + std::to_string(boundary.size()) + " corners (expected 3 or more)",
                     "voronoi"};
    const float area = polygonArea(boundary);
    if (!std::isfinite(area) || std::fabs(area) < 1e-12f)
        return Error{"boundary has no area (expected a convex polygon)", "voronoi"};
    Polygon2 ccw = boundary;
    if (area < 0.f)
        ccw.assign(boundary.rbegin(), boundary.rend());
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = ccw[i], b = ccw[(i + 1) % n], c = ccw[(i + 2) % n];
        // A straight run of corners gives a cross product of zero and passes; only a right turn
        // beyond rounding fails. The tolerance grows with the squared edge length, so it follows
        // the scale of the polygon.
        if (cross2(b - a, c - b) < -1e-6f * glm::dot(b - a, b - a))
            return Error{"boundary turns back at corner " + std::to_string((i + 1) % n) +
                             " (expected convex)",
                         "voronoi"};
    }
    return ccw;
}

// A bisector through a corner can leave two corners a rounding error apart; a shard's cap would then
// hold a sliver triangle.
void dropRepeatedCorners(Polygon2& p) {
    Polygon2 kept;
    kept.reserve(p.size());
    for (glm::vec2 q : p)
        if (kept.empty() || glm::length(q - kept.back()) > 1e-6f)
            kept.push_back(q);
    // The polygon is a closed ring, so its last corner can also repeat the first, which the loop
    // above does not compare.
    while (kept.size() > 1 && glm::length(kept.front() - kept.back()) <= 1e-6f)
        kept.pop_back();
    p = std::move(kept);
}

} // namespace

float polygonArea(const Polygon2& p) {
    float twice = 0.f;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        twice += cross2(p[i], p[(i + 1) % n]);
    return 0.5f * twice;
}

glm::vec2 polygonCentroid(const Polygon2& p) {
    if (p.empty())
        return glm::vec2(0.f);
    // Relative to the first corner so far-off walls keep their precision.
    const glm::vec2 o = p[0];
    // Sums a fan of triangles from o: each has its centroid at (a + b) / 3 and an area of c / 2.
    // For a unit square, sum is (3, 3) and twice is 2, which gives (0.5, 0.5) from the first
    // corner.
    glm::vec2 sum(0.f);
    float twice = 0.f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2 a = p[i] - o, b = p[(i + 1) % n] - o;
        const float c = cross2(a, b);
        twice += c;
        sum += (a + b) * c;
    }
    // Without area the division below would blow up, so the plain mean of the corners stands in.
    if (std::fabs(twice) < 1e-20f) {
        glm::vec2 mean(0.f);
        for (glm::vec2 q : p)
            mean += q;
        return mean / float(p.size());
    }
    return o + sum / (3.f * twice);
}

Polygon2 rectanglePolygon(glm::vec2 min, glm::vec2 max) {
    return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
}

Polygon2 clipHalfPlane(const Polygon2& polygon, glm::vec2 point, glm::vec2 normal) {
    Polygon2 out;
    const size_t n = polygon.size();
    out.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = glm::dot(a - point, normal), db = glm::dot(b - point, normal);
        // A corner exactly on the line is kept here, and the strict signs below add no crossing
        // for it, so it is not doubled.
        if (da <= 0.f)
            out.push_back(a);
        // The distances have opposite signs, so the divisor cannot be zero: da = -1 and db = 3 put
        // the cut a quarter of the way from a to b.
        if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

Result<std::vector<VoronoiCell>> voronoiCells(const std::vector<glm::vec2>& sites, const Polygon2& boundary) {
    auto bounds = checkedBoundary(boundary);
    if (!bounds)
        return bounds.error();
    std::vector<VoronoiCell> cells;
    cells.reserve(sites.size());
    for (size_t i = 0; i < sites.size(); ++i) {
        const glm::vec2 s = sites[i];
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            continue;
        bool repeat = false;
        for (size_t j = 0; j < i && !repeat; ++j)
            repeat = glm::length(sites[j] - s) < kSameSite;
        if (repeat)
            continue;
        Polygon2 cell = bounds.value();
        for (size_t j = 0; j < sites.size() && cell.size() >= 3; ++j) {
            const glm::vec2 t = sites[j];
            // Later repeats of this site get no cell of their own, so letting one cut here would
            // leave a gap in the boundary that no cell covers.
            if (j == i || !std::isfinite(t.x) || !std::isfinite(t.y) || glm::length(t - s) < kSameSite)
                continue;
            // Keeps what is nearer to s than to t: for s = (0, 0) and t = (2, 0) that is x <= 1.
            cell = clipHalfPlane(cell, 0.5f * (s + t), t - s);
        }
        dropRepeatedCorners(cell);
        if (cell.size() >= 3 && polygonArea(cell) > 1e-12f)
            cells.push_back({int(i), std::move(cell)});
    }
    return cells;
}

Status lloydRelax(std::vector<glm::vec2>& sites, const Polygon2& boundary, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Cells are computed afresh from the moved sites in each pass. With zero passes the
        // boundary is not even checked.
        auto cells = voronoiCells(sites, boundary);
        if (!cells)
            return cells.error();
        for (const VoronoiCell& c : cells.value())
            sites[c.site] = polygonCentroid(c.corners);
    }
    return okStatus();
}

std::vector<glm::vec2> randomSites(RandomStream& rng, int count, glm::vec2 min, glm::vec2 max) {
    std::vector<glm::vec2> out;
    out.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        // Drawn in two statements so x comes off the stream before y; the order of evaluation
        // inside a call's arguments is not fixed.
        const float x = rng.range(min.x, max.x);
        const float y = rng.range(min.y, max.y);
        out.emplace_back(x, y);
    }
    return out;
}

} // namespace zen
