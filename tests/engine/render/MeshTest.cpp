/*
 * Checks generated shapes and Mesh operations by measuring their geometry instead of comparing
 * stored vertices. A table of shapes goes one by one through helpers that weld vertices by
 * position, look for unmatched edges, add up a signed volume and compare winding with normals.
 * Some of these helpers run again after normals are recalculated, because splitting vertices must
 * not open the surface. The helpers index arrays directly, so a mesh has to be valid before it
 * reaches them.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

using namespace zen;

namespace {

// Vertices welded by position, so uv seams do not count as holes.
std::vector<uint32_t> weld(const Mesh& m) {
    // Positions are rounded to a ten-thousandth of a unit, so 0.50001 and 0.5 both become 5000 and
    // share an id.
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> out;
    for (const glm::vec3& p : m.positions) {
        auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // The size is read before the insertion, so new positions get 0, 1, 2 and so on, while
        // try_emplace leaves a known position with its first id.
        out.push_back(ids.try_emplace(key, static_cast<uint32_t>(ids.size())).first->second);
    }
    return out;
}

// Every directed edge appears once and its reverse once: closed and consistently wound.
int badEdges(const Mesh& m) {
    const std::vector<uint32_t> w = weld(m);
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ++directed[{w[m.indices[t + k]], w[m.indices[t + (k + 1) % 3]]}];
    int bad = 0;
    // An open border edge has no reverse, and two neighbours wound the same way give one directed
    // edge a count of 2. Both come out as bad, so 0 means no hole and no flipped face.
    for (auto& [e, count] : directed) {
        auto rev = directed.find({e.second, e.first});
        if (count != 1 || rev == directed.end() || rev->second != 1)
            ++bad;
    }
    return bad;
}

// Positive for outward faces (clockwise fronts: (b - a) x (c - a) points out).
float signedVolume(const Mesh& m) {
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a
    // closed mesh the parts outside cancel, so the shape need not contain the origin.
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(v);
}

// Fraction of triangles whose winding disagrees with their vertex normals.
float windingMismatch(const Mesh& m) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // A triangle without area has a zero cross product and counts as bad, because the
        // comparison includes zero.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.f)
            ++bad;
    }
    // An empty mesh reports 1, the worst value, so it cannot pass for a perfect one.
    return m.indices.empty() ? 1.f : float(bad) / float(m.triangleCount());
}

const std::vector<glm::vec2> kStar = [] {
    std::vector<glm::vec2> s;
    for (int i = 0; i < 10; ++i) {
        // Outer points lie at radius 1 and inner ones at 0.4, 36 degrees apart and
        // counter-clockwise: i = 1 gives (0.324, 0.235).
        const float a = 3.14159265f * 2.f * i / 10.f, r = (i % 2) ? 0.4f : 1.f;
        s.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return s;
}();

} // namespace

TEST(Primitives, ShapesAreClosedUnitNormalledAndBounded) {
    const float pi = 3.14159265f;
    const struct {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        bool closed;
        // Counts follow from the arguments: the sphere has 48 x 32 cells of two triangles, less
        // one per segment at each pole, which makes 2976.
        size_t triangles; // 0: not checked
        glm::vec3 boundsMin, boundsMax;
        float volume; // 0: not checked
    } cases[] = {
        {"cube",
         [] {
             return primitives::cube({2, 1, 3});
         },
         true,
         12,
         {-1, -0.5f, -1.5f},
         {1, 0.5f, 1.5f},
         6.f},
        {"roundedBox",
         [] {
             // The expected volume is an inner box of 1.6 x 0.6 x 0.6 (0.576), slabs 0.2 thick on
             // its six faces (0.912), quarter cylinders along its edges (0.352) and one sphere's
             // worth of corners (0.034).
             return primitives::roundedBox({2, 1, 1}, 0.2f, 4);
         },
         true,
         0,
         {-1, -0.5f, -0.5f},
         {1, 0.5f, 0.5f},
         1.8733f},
        {"sphere",
         [] { return primitives::sphere(0.5f, 48, 32); },
         true,
         48 * 32 * 2 - 2 * 48,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         4.f / 3.f * pi * 0.125f},
        {"cylinder",
         [] { return primitives::cylinder(0.5f, 2.f, 48); },
         true,
         48 * 4,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         pi * 0.25f * 2.f},
        {"capsule",
         [] { return primitives::capsule(0.5f, 2.f, 32, 12); },
         true,
         0,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         pi * 0.25f * 1.f + 4.f / 3.f * pi * 0.125f},
        {"cone",
         [] { return primitives::cone(0.5f, 1.f, 48); },
         true,
         48 * 2,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         pi * 0.25f / 3.f},
        {"torus",
         [] { return primitives::torus(1.f, 0.25f, 64, 32); },
         true,
         64 * 32 * 2,
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f},
         2.f * pi * pi * 1.f * 0.0625f},
        {"plane",
         [] {
             return primitives::plane({4, 2}, 3);
         },
         false,
         18,
         {-2, 0, -1},
         {2, 0, 1},
         0.f},
        {"quad",
         [] {
             return primitives::quad({1, 2});
         },
         false,
         2,
         {-0.5f, -1, 0},
         {0.5f, 1, 0},
         0.f},
        {"lathe vase",
         [] {
             return primitives::lathe({{0, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.3f, 1}, {0, 1}}, 48);
         },
         true,
         0,
         {-0.6f, 0, -0.6f},
         {0.6f, 1, 0.6f},
         0.f},
        {"extruded star",
         [] { return primitives::extrude(kStar, 0.5f); },
         true,
         8 * 2 + 10 * 2,
         {-0.809f, -0.951f, -0.25f},
         {1, 0.951f, 0.25f},
         0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        std::string why;
        ASSERT_TRUE(mesh->valid(&why)) << why;
        ASSERT_EQ(mesh->normals.size(), mesh->vertexCount());
        ASSERT_EQ(mesh->uvs.size(), mesh->vertexCount());
        for (const glm::vec3& n : mesh->normals)
            ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
        if (c.triangles) {
            EXPECT_EQ(mesh->triangleCount(), c.triangles);
        }
        const Bounds b = mesh->bounds();
        EXPECT_NEAR(glm::length(b.min - c.boundsMin), 0.f, 2e-3f);
        EXPECT_NEAR(glm::length(b.max - c.boundsMax), 0.f, 2e-3f);
        EXPECT_LT(windingMismatch(*mesh), 0.02f);
        if (c.closed) {
            EXPECT_EQ(badEdges(*mesh), 0);
            EXPECT_GT(signedVolume(*mesh), 0.f);
        }
        // Flat facets hold a little less than the ideal curved solid, about 0.3 percent for the
        // 48-sided cylinder, and the 3 percent margin leaves room for that.
        if (c.volume > 0.f) {
            EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * 0.03f);
        }
    }
}

TEST(Primitives, TriangulatesConcaveOutlinesOfEitherWinding) {
    std::vector<glm::vec2> star = kStar;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<uint32_t> tris = primitives::triangulate(star);
        ASSERT_EQ(tris.size(), (star.size() - 2) * 3);
        float area = 0.f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const glm::vec2 a = star[tris[t]], b = star[tris[t + 1]], c = star[tris[t + 2]];
            const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(cross, 0.f); // counter-clockwise, none flipped
            area += cross * 0.5f;
        }
        // Ten triangles (centre to each edge) of the star.
        float expected = 0.f;
        // Every edge of the star is seen from the centre, so these triangles do not overlap. Each
        // has area 0.5 x 0.4 x sin 36, about 0.1176, and ten make 1.176. The abs makes the sum
        // independent of the winding.
        for (size_t i = 0; i < star.size(); ++i) {
            const glm::vec2 a = star[i], b = star[(i + 1) % star.size()];
            expected += 0.5f * std::abs(a.x * b.y - b.x * a.y);
        }
        EXPECT_NEAR(area, expected, 1e-4f);
        // The second pass gets the outline clockwise and must still return counter-clockwise
        // triangles.
        std::reverse(star.begin(), star.end());
    }
}

TEST(Mesh, SmoothingAngleKeepsHardEdgesAndSmoothsCurves) {
    // A cube at 30 degrees: every normal stays on an axis.
    auto cube = primitives::cube();
    // Neighbouring faces meet at 90 degrees, beyond the limit of 30, so each of the six keeps its
    // own four vertices: 24.
    cube->recalculateNormals(30.f);
    EXPECT_EQ(cube->vertexCount(), 24u);
    for (const glm::vec3& n : cube->normals)
        EXPECT_NEAR(std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)}), 1.f, 1e-5f);
    EXPECT_EQ(badEdges(*cube), 0);

    // At 180 every corner's normals agree, pointing out of the corner.
    auto soft = primitives::cube();
    soft->recalculateNormals(180.f);
    for (size_t i = 0; i < soft->vertexCount(); ++i) {
        const glm::vec3 p = soft->positions[i], n = soft->normals[i];
        // Averaging the three faces equally gives 1 and a single face normal only 0.58, so 0.8
        // accepts uneven weights but not an unsmoothed corner.
        EXPECT_GT(glm::dot(n, glm::normalize(p)), 0.8f);
    }

    // A sphere, its uv seam and poles included, comes out smooth: normals along the radius.
    auto sphere = primitives::sphere(1.f, 32, 16);
    for (glm::vec3& n : sphere->normals)
        n = glm::vec3(0, 1, 0); // wrong on purpose
    sphere->recalculateNormals(60.f);
    for (size_t i = 0; i < sphere->vertexCount(); ++i)
        ASSERT_GT(glm::dot(sphere->normals[i], glm::normalize(sphere->positions[i])), 0.99f)
            << "vertex " << i;

    // A run-time edit: pulling one cap of a cylinder up moves its normals with it.
    auto cyl = primitives::cylinder(0.5f, 1.f, 24);
    const uint64_t before = cyl->version();
    // Moving the top by 0.5 over a height of 1 leans the sides by up to about 27 degrees, so the
    // old normals would no longer fit.
    for (glm::vec3& p : cyl->positions)
        if (p.y > 0.f)
            p.x += 0.5f; // shear
    cyl->recalculateNormals(30.f);
    EXPECT_NE(cyl->version(), before);
    EXPECT_EQ(badEdges(*cyl), 0);
    EXPECT_LT(windingMismatch(*cyl), 0.01f);
}

TEST(Mesh, MorphTargetsBlendPositionsAndSurviveNormalSplits) {
    auto box = primitives::cube();
    MorphTarget squash{"squash", {}, {}};
    // Deltas are offsets at full weight. At weight 0.5, x grows by 0.5 x 0.5 to 1.25 times its
    // size and y shrinks to 0.75 times.
    for (const glm::vec3& p : box->positions)
        squash.positionDeltas.push_back({p.x * 0.5f, -p.y * 0.5f, p.z * 0.5f}); // wider and flatter
    box->morphTargets.push_back(squash);
    ASSERT_TRUE(box->valid());
    std::vector<glm::vec3> pos, nrm;
    box->applyMorph({0.5f}, pos, nrm);
    const Bounds base = box->bounds();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : pos) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(hi.y - lo.y, base.size().y * 0.75f, 1e-5f);
    EXPECT_NEAR(hi.x - lo.x, base.size().x * 1.25f, 1e-5f);

    // Splitting vertices for hard edges keeps one delta per vertex.
    auto sphere = primitives::sphere(1.f, 12, 8);
    MorphTarget grow{"grow", std::vector<glm::vec3>(sphere->vertexCount(), glm::vec3(0, 1, 0)), {}};
    sphere->morphTargets.push_back(grow);
    // Rows of this sphere lie 22.5 degrees apart (180 / 8), over the limit of 10, so shared
    // vertices have to split and their deltas with them.
    sphere->recalculateNormals(10.f); // faceted: many splits
    EXPECT_TRUE(sphere->valid());
    EXPECT_EQ(sphere->findMorphTarget("grow"), 0);
    EXPECT_EQ(sphere->findMorphTarget("nope"), -1);
}

TEST(Mesh, ValidNamesWhatIsWrong) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 3};
    std::string why;
    EXPECT_FALSE(m.valid(&why));
    EXPECT_NE(why.find("past 3 vertices"), std::string::npos) << why;
    m.indices = {0, 1};
    EXPECT_FALSE(m.valid(&why));
    EXPECT_NE(why.find("multiple of 3"), std::string::npos) << why;
    m.indices = {0, 1, 2};
    // One uv for three vertices is an error, while an empty uv list counts as absent.
    m.uvs = {{0, 0}};
    EXPECT_FALSE(m.valid(&why));
    m.uvs.clear();
    EXPECT_TRUE(m.valid());
    m.recalculateNormals(); // fills the missing normals
    ASSERT_EQ(m.normals.size(), 3u);
    EXPECT_NEAR(std::abs(m.normals[0].z), 1.f, 1e-6f);
}
