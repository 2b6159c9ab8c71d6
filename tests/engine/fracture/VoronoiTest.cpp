/*
 * Tests the cutting of a convex polygon into Voronoi cells and the relaxation that evens them out.
 * Sites come from seeded random streams, usually pass through lloydRelax, which moves them in
 * place, and then go to voronoiCells with the same boundary. The results are judged by properties
 * that hold for any correct cut: the areas add up to the whole, and each corner is nearest to its
 * own site. Bad boundaries must come back as errors, while unusable sites are only left out.
 */
#include "engine/fracture/Voronoi.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zen;

namespace {

// True when p is on the left of, or within a small tolerance of, every edge. The polygon must be
// convex and counter-clockwise; a clockwise one would reject its own interior.
bool inside(const Polygon2& ccw, glm::vec2 p) {
    for (size_t i = 0; i < ccw.size(); ++i) {
        const glm::vec2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
        // The cross product is negative to the right of an edge: for (0,0) to (1,0) and p =
        // (0.5,-1) it is -1, so p is outside. The tolerance lets points on an edge pass despite
        // rounding.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f)
            return false;
    }
    return true;
}

// Corners go round counter-clockwise in steps of 60 degrees, starting at (r, 0).
Polygon2 hexagon(float r) {
    Polygon2 p;
    for (int i = 0; i < 6; ++i)
        p.emplace_back(r * std::cos(i * 3.14159265f / 3.f), r * std::sin(i * 3.14159265f / 3.f));
    return p;
}

// Turns the winding round, to get a clockwise boundary with the same shape.
Polygon2 reversed(const Polygon2& p) {
    return Polygon2(p.rbegin(), p.rend());
}

} // namespace

TEST(Voronoi, CellsCoverTheBoundaryAndBelongToTheirSites) {
    const struct {
        const char* name;
        Polygon2 boundary;
        int sites;
        uint64_t seed;
    } cases[] = {
        {"wall 4x3, 5 sites", rectanglePolygon({-2.f, -1.5f}, {2.f, 1.5f}), 5, 1},
        {"wall 4x3, 1 site", rectanglePolygon({-2.f, -1.5f}, {2.f, 1.5f}), 1, 2},
        {"tall wall, 40 sites", rectanglePolygon({-0.5f, -3.f}, {0.5f, 3.f}), 40, 3},
        {"hexagon clockwise, 12 sites", reversed(hexagon(2.f)), 12, 4},
    };
    for (const auto& c : cases) {
        RandomStream rng(c.seed);
        std::vector<glm::vec2> sites;
        // Draws from a box that holds every boundary in the table and keeps the hits. The tall
        // wall fills a quarter of the box, so its 40 sites take about 160 draws.
        while (int(sites.size()) < c.sites) { // sites inside the boundary (the hexagon is not a box)
            const glm::vec2 s = randomSites(rng, 1, {-2.f, -3.f}, {2.f, 3.f})[0];
            // A clockwise boundary has negative area and must be flipped before inside() can judge
            // it.
            Polygon2 ccw =
                polygonArea(c.boundary) > 0 ? c.boundary : Polygon2(c.boundary.rbegin(), c.boundary.rend());
            if (inside(ccw, s))
                sites.push_back(s);
        }
        // Relaxing moves the sites, so the cells and the checks below both use the moved
        // positions.
        ASSERT_TRUE(lloydRelax(sites, c.boundary, 1).ok()) << c.name;
        auto cells = voronoiCells(sites, c.boundary);
        ASSERT_TRUE(cells.ok()) << c.name << ": " << cells.error().text();
        ASSERT_EQ(cells->size(), size_t(c.sites)) << c.name;
        // The clockwise hexagon's area is negative, while cells are counter-clockwise whatever the
        // boundary's winding.
        const float whole = std::fabs(polygonArea(c.boundary));
        float sum = 0.f;
        for (const VoronoiCell& cell : cells.value()) {
            const float area = polygonArea(cell.corners);
            EXPECT_GT(area, 0.f) << c.name << ": cells are counter-clockwise";
            sum += area;
            EXPECT_TRUE(inside(cell.corners, sites[cell.site])) << c.name << " site " << cell.site;
            // Every corner is at least as near its own site as any other (the Voronoi property).
            for (glm::vec2 q : cell.corners)
                for (glm::vec2 other : sites)
                    EXPECT_LE(glm::length(q - sites[cell.site]), glm::length(q - other) + 1e-4f) << c.name;
        }
        // Gaps would make the sum too small and overlaps too large. The tolerance is relative:
        // 0.012 for the 4 x 3 wall.
        EXPECT_NEAR(sum, whole, 1e-3f * whole) << c.name;
    }
}

TEST(Voronoi, OtherSeedsGiveOtherCellsAndTheSameSeedTheSame) {
    const Polygon2 wall = rectanglePolygon({-2.f, -1.5f}, {2.f, 1.5f});
    auto cellsFor = [&](uint64_t seed) {
        RandomStream rng(seed);
        auto sites = randomSites(rng, 5, {-2.f, -1.5f}, {2.f, 1.5f});
        EXPECT_TRUE(lloydRelax(sites, wall, 1).ok());
        return voronoiCells(sites, wall).value();
    };
    // Flattens the corners to plain floats so that two runs can be compared exactly, with no
    // tolerance.
    auto corners = [](const std::vector<VoronoiCell>& cells) {
        std::vector<float> out;
        for (const auto& c : cells)
            for (glm::vec2 q : c.corners)
                out.insert(out.end(), {q.x, q.y});
        return out;
    };
    EXPECT_EQ(corners(cellsFor(7)), corners(cellsFor(7)));
    EXPECT_NE(corners(cellsFor(7)), corners(cellsFor(8)));
    EXPECT_NE(corners(cellsFor(8)), corners(cellsFor(9)));
}

TEST(Voronoi, LloydRelaxationEvensOutTheCells) {
    const Polygon2 wall = rectanglePolygon({0.f, 0.f}, {4.f, 4.f});
    RandomStream rng(11);
    auto sites = randomSites(rng, 25, {0.f, 0.f}, {4.f, 4.f});
    // Largest cell area over smallest, 1 being perfectly even. It reads sites by reference, so the
    // second call measures the relaxed ones.
    auto spread = [&] {
        float lo = std::numeric_limits<float>::max(), hi = 0.f;
        const auto cells = voronoiCells(sites, wall).value();
        for (const auto& c : cells) {
            lo = std::min(lo, polygonArea(c.corners));
            hi = std::max(hi, polygonArea(c.corners));
        }
        return hi / lo;
    };
    const float before = spread();
    ASSERT_TRUE(lloydRelax(sites, wall, 5).ok());
    // Five passes must at least halve the ratio.
    EXPECT_LT(spread(), 0.5f * before);
    for (glm::vec2 s : sites)
        EXPECT_TRUE(inside(wall, s));
}

TEST(Voronoi, BadBoundariesAreReportedAndOddSitesSkipped) {
    const struct {
        const char* name;
        Polygon2 boundary;
        const char* says;
    } bad[] = {
        {"two corners", {{0, 0}, {1, 0}}, "2 corners"},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, "no area"},
        {"concave", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, "convex"},
    };
    // Both entry points must refuse each boundary, though the site itself is harmless.
    for (const auto& b : bad) {
        auto cells = voronoiCells({{0.5f, 0.5f}}, b.boundary);
        ASSERT_FALSE(cells.ok()) << b.name;
        EXPECT_NE(cells.error().text().find(b.says), std::string::npos) << cells.error().text();
        std::vector<glm::vec2> sites{{0.5f, 0.5f}};
        EXPECT_FALSE(lloydRelax(sites, b.boundary).ok()) << b.name;
        EXPECT_EQ(sites[0], glm::vec2(0.5f, 0.5f)) << b.name << ": a failed pass moves nothing";
    }
    const Polygon2 square = rectanglePolygon({0, 0}, {2, 2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto cells = voronoiCells({{0.5f, 0.5f}, {0.5f, 0.5f}, {nan, 1.f}, {1.5f, 1.5f}, {30.f, 30.f}}, square);
    ASSERT_TRUE(cells.ok());
    ASSERT_EQ(cells->size(),
              2u); // the repeat, the NaN and the far site (its cell misses the square) get none
    // A cell's site is the index in the list passed in, not a position among the survivors, so
    // skipped entries leave a gap: 0, then 3.
    EXPECT_EQ(cells.value()[0].site, 0);
    EXPECT_EQ(cells.value()[1].site, 3);
    EXPECT_NEAR(polygonArea(cells.value()[0].corners) + polygonArea(cells.value()[1].corners), 4.f, 1e-5f);
    // No sites is a valid request with an empty answer, not an error.
    EXPECT_TRUE(voronoiCells({}, square)->empty());
}
