/*
 * Makes the shapes, colours and stage that the pop-it boards are put together from. The outline
 * from boardOutline is a list of points whose last joins the first; rimMesh lays a tube along it
 * and packBubbles fills it with centres, testing each grid point with insidePolygon and
 * distanceToOutline. The row numbers packBubbles gives feed rowColor, and the colour then picks a
 * material in bubbleMaterial. domeMesh and bubbleMaterial hand out shared objects, so changing one
 * changes every bubble that uses it.
 */
#include "toys/tactile/PopItLook.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace toys::tactile {

using namespace zen;

namespace {
// Turns a side profile, listed from the bottom up to the top, round the y axis. The profile is the
// skirt, the rim at y = 0 and then `rings` points of the cap; `base` puts a centre point in front
// so the underside is closed.
std::shared_ptr<Mesh> makeDome(int segments, int rings, bool base) {
    constexpr float r = kDomeRadius, height = 0.36f, skirt = 0.24f;
    std::vector<vec2> outline = {{r * 0.98f, -skirt}, {r, -skirt * 0.5f}, {r, 0.f}};
    if (base)
        outline.insert(outline.begin(), vec2(0.f, -skirt));
    for (int i = 1; i <= rings; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / rings; // 0 at the rim, pi/2 at the top
        const float x = r * std::cos(a);
        // A soft, slightly flattened cap: fuller at the shoulder than a sphere.
        outline.push_back({x, height * std::pow(std::sin(a), 0.8f)});
    }
    // cos(pi/2) in floats is not quite 0, so the top point is set exactly on the axis to close the
    // cap.
    outline.back().x = 0.f;
    auto mesh = primitives::lathe(outline, segments, 50.f);
    // The dimple: the cap turns inside out into a shallow bowl with a lip, still above the base so
    // a board's plate never hides it.
    MorphTarget dimple{"dimple", {}, {}};
    dimple.positionDeltas.resize(mesh->vertexCount());
    dimple.normalDeltas.resize(mesh->vertexCount());
    constexpr float kFloor = 0.04f, kLip = 0.22f;
    // Sinks each cap vertex straight down or up onto the bowl y = 0.04 + 0.22 d². With 6 rings the
    // top goes from 0.36 to 0.04, while the first ring above the rim (d about 0.97) rises from
    // about 0.12 to 0.245 and forms the lip.
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        const vec3 p = mesh->positions[i];
        // Skirt and rim keep zero deltas, so the dome's footprint stays put while the cap moves.
        if (p.y <= 1e-4f)
            continue;
        const float d = std::sqrt(p.x * p.x + p.z * p.z) / r; // 0 centre .. 1 rim
        dimple.positionDeltas[i] = vec3(0.f, kFloor + kLip * d * d - p.y, 0.f);
        // The centre has no radial direction; zero there avoids a division by 0 and leaves the
        // bowl's normal pointing straight up.
        const vec2 radial = d > 1e-4f ? vec2(p.x, p.z) / (d * r) : vec2(0.f);
        const float slope = 2.f * kLip * d / r;
        const vec3 bowl = glm::normalize(vec3(-slope * radial.x, 1.f, -slope * radial.y));
        // Stored as a difference, so that the dome's normal plus the full delta gives the bowl's
        // normal.
        dimple.normalDeltas[i] = bowl - (mesh->normals.empty() ? vec3(0.f, 1.f, 0.f) : mesh->normals[i]);
    }
    mesh->morphTargets.push_back(std::move(dimple));
    mesh->markChanged();
    return mesh;
}
} // namespace

std::shared_ptr<Mesh> domeMesh(DomeDetail detail) {
    // Both meshes are made on the first call, whichever detail it asks for, and live until the
    // program ends.
    static const std::shared_ptr<Mesh> board = makeDome(18, 6, true);
    static const std::shared_ptr<Mesh> sheet = makeDome(16, 4, false);
    return detail == DomeDetail::Sheet ? sheet : board;
}

std::shared_ptr<Mesh> rimMesh(const std::vector<vec2>& outline, float tube) {
    auto mesh = std::make_shared<Mesh>();
    constexpr int kSides = 8;
    const size_t n = outline.size();
    // Fewer than three points enclose nothing. The empty mesh is returned here because the winding
    // test below reads the first triangle.
    if (n < 3)
        return mesh;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which averages
        // the two edges at a corner. Those neighbours must differ, or there is no direction to
        // normalise.
        const vec2 prev = outline[(i + n - 1) % n], next = outline[(i + 1) % n];
        const vec2 dir = glm::normalize(next - prev);
        const vec2 out(dir.y, -dir.x); // right of a counter-clockwise walk: outward
        for (int s = 0; s < kSides; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / kSides;
            const vec3 normal(out.x * std::cos(a), out.y * std::cos(a), std::sin(a));
            mesh->positions.push_back(vec3(outline[i], 0.f) + normal * tube);
            mesh->normals.push_back(normal);
        }
    }
    for (size_t i = 0; i < n; ++i)
        for (int s = 0; s < kSides; ++s) {
            // Ring i owns vertices i * 8 to i * 8 + 7. The two modulos close the tube round its
            // section and along the outline: with 72 points, ring 71 starts at vertex 568 and
            // joins ring 0.
            const uint32_t a = static_cast<uint32_t>(i * kSides + s);
            const uint32_t b = static_cast<uint32_t>(i * kSides + (s + 1) % kSides);
            const uint32_t c = static_cast<uint32_t>(((i + 1) % n) * kSides + s);
            const uint32_t d = static_cast<uint32_t>(((i + 1) % n) * kSides + (s + 1) % kSides);
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    // Pick the winding that faces out (clockwise front faces seen from outside).
    const vec3 p0 = mesh->positions[mesh->indices[0]], p1 = mesh->positions[mesh->indices[1]],
               p2 = mesh->positions[mesh->indices[2]];
    const vec3 faceNormal = glm::cross(p1 - p0, p2 - p0);
    // All quads use the same vertex order, so the first triangle decides for the whole mesh;
    // swapping two indices turns a triangle over.
    if (glm::dot(faceNormal, mesh->normals[mesh->indices[0]]) > 0.f)
        for (size_t t = 0; t < mesh->indices.size(); t += 3)
            std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    mesh->markChanged();
    return mesh;
}

namespace {
// A bell curve over the angle: 1 at `at`, about 0.37 at `width` radians away. The difference is
// squared, so its sign has no effect.
float bump(float angle, float at, float width) {
    const float d = deltaAngle(at * kRad2Deg, angle * kRad2Deg) * kDeg2Rad;
    return std::exp(-(d * d) / (width * width));
}
} // namespace

std::vector<vec2> boardOutline(BoardShape shape, float size, int points) {
    std::vector<vec2> out;
    out.reserve(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / points; // from +x, counter-clockwise
        const float up = 0.5f * kPi;
        float r = 1.f;
        vec2 stretch(1.f);
        switch (shape) {
        case BoardShape::Circle:
            break;
        case BoardShape::Heart: {
            // A classic heart curve, sampled by its own parameter rather than by angle.
            const float t = a;
            const vec2 p(16.f * std::pow(std::sin(t), 3.f), 13.f * std::cos(t) - 5.f * std::cos(2.f * t) -
                                                                2.f * std::cos(3.f * t) - std::cos(4.f * t));
            // The curve starts at the notch and runs clockwise; negating x makes it
            // counter-clockwise like the other shapes, which rimMesh needs for its outward side.
            out.push_back(vec2(-p.x, p.y + 2.f) * (size / 34.f));
            continue;
        }
        case BoardShape::Star:
            r = 0.62f + 0.38f * std::pow(0.5f + 0.5f * std::cos(5.f * (a - up)), 1.5f);
            break;
        case BoardShape::Hexagon:
            // The polar form of a regular polygon: r is cos(30°) = 0.866 at the middle of a side
            // (a = 0) and 1 at a corner (a = 30°), which puts a corner at the top.
            r = std::cos(kPi / 6.f) / std::cos(std::fmod(a + kPi / 6.f, kPi / 3.f) - kPi / 6.f);
            break;
        case BoardShape::Octagon:
            r = std::cos(kPi / 8.f) / std::cos(std::fmod(a + kPi / 8.f, kPi / 4.f) - kPi / 8.f);
            break;
        case BoardShape::Flower:
            r = 0.82f + 0.18f * std::cos(6.f * a);
            break;
        case BoardShape::Cloud:
            // The absolute value gives seven equal lobes and lets the ends meet: cos(3.5a) is 1 at
            // a = 0 but -1 after a full turn.
            r = 0.86f + 0.14f * std::abs(std::cos(3.5f * a));
            stretch = vec2(1.f, 0.8f);
            break;
        case BoardShape::RoundedSquare: {
            const float c = std::cos(a), s = std::sin(a);
            r = std::pow(std::pow(std::abs(c), 4.f) + std::pow(std::abs(s), 4.f), -0.25f) * 0.9f;
            stretch = vec2(1.f, 1.15f);
            break;
        }
        case BoardShape::Cat:
            r = 0.85f + 0.42f * bump(a, up - 0.62f, 0.2f) + 0.42f * bump(a, up + 0.62f, 0.2f);
            stretch = vec2(1.08f, 1.f);
            break;
        case BoardShape::Bear:
            r = 0.86f + 0.3f * bump(a, up - 0.75f, 0.3f) + 0.3f * bump(a, up + 0.75f, 0.3f);
            break;
        case BoardShape::Bunny:
            r = 0.78f + 0.75f * bump(a, up - 0.3f, 0.13f) + 0.75f * bump(a, up + 0.3f, 0.13f);
            break;
        case BoardShape::Fish:
            // A narrow bump cut from a wide one forks the tail: r is 0.9 at its middle and about
            // 1.05 at 0.2 radians to either side.
            r = 0.8f + 0.35f * bump(a, kPi, 0.35f) - 0.25f * bump(a, kPi, 0.1f);
            stretch = vec2(1.25f, 0.8f);
            break;
        case BoardShape::Teddy:
            r = 0.92f + 0.2f * bump(a, up - 0.55f, 0.22f) + 0.2f * bump(a, up + 0.55f, 0.22f);
            stretch = vec2(0.7f, 1.f);
            break;
        }
        out.push_back(vec2(std::cos(a), std::sin(a)) * stretch * (r * size * 0.5f));
    }
    return out;
}

bool insidePolygon(const std::vector<vec2>& polygon, vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const vec2 a = polygon[i], b = polygon[j];
        // Counts the edges crossed by a ray towards +x; an odd count means inside. Testing both
        // ends with the same `>` counts a shared corner once and skips level edges, so the
        // division never meets a zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

namespace {
float distanceToOutline(const std::vector<vec2>& polygon, vec2 p) {
    float best = 1e9f;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const vec2 a = polygon[j], ab = polygon[i] - a;
        // The clamp keeps the nearest point on the edge, and the lower bound covers an edge of
        // zero length.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.f, 1.f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}
} // namespace

// `spacing` must be above 0, as it is both a divisor and the loop step, and the outline must hold
// points.
std::vector<vec2> packBubbles(const std::vector<vec2>& outline, float spacing, float margin,
                              std::vector<int>* rowOf) {
    vec2 lo(1e9f), hi(-1e9f);
    for (vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float rowStep = spacing * 0.8660254f;
    std::vector<vec2> out;
    if (rowOf)
        rowOf->clear();
    const int rows = static_cast<int>((hi.y - lo.y) / rowStep) + 1;
    // Centres the rows on the outline's height. A circle of size 5.2 at spacing 0.66 gets 10 rows
    // 0.572 apart, the first 2.57 above the middle.
    const float y0 = (lo.y + hi.y) * 0.5f + rowStep * (rows - 1) * 0.5f;
    int row = 0;
    for (int k = 0; k < rows; ++k) {
        const float y = y0 - k * rowStep;
        const float shift = (k % 2) ? spacing * 0.5f : 0.f;
        bool any = false;
        // Columns start from a multiple of `spacing`, so unshifted rows have one at x = 0 however
        // wide the outline is. The shift follows k, not `row`, so a skipped row doesn't break the
        // hexagonal pattern.
        for (float x = std::floor(lo.x / spacing) * spacing - spacing + shift; x <= hi.x + spacing;
             x += spacing) {
            const vec2 p(x, y);
            // The distance has no sign, so the inside test has to come with it.
            if (!insidePolygon(outline, p) || distanceToOutline(outline, p) < margin)
                continue;
            out.push_back(p);
            if (rowOf)
                rowOf->push_back(row);
            any = true;
        }
        // Grid rows without a bubble get no number, which keeps the row numbers free of gaps for
        // the colours.
        row += any ? 1 : 0;
    }
    return out;
}

vec4 rowColor(int row, int rows, float hueShift) {
    // Spreads the rows over less than 0.85 of the hue circle, so the last doesn't return to the
    // first one's colour: row 5 of 6 gets 0.71. With a shift h can pass 1 (row 7 of 8 at 0.55
    // gives 1.29).
    const float h = (rows > 1 ? static_cast<float>(row) / static_cast<float>(rows) : 0.f) * 0.85f + hueShift;
    return colorFromHsv(h, 0.58f, 0.96f);
}

std::shared_ptr<Material> bubbleMaterial(vec4 color) {
    // One material per colour, shared by every bubble of that colour.
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    // The key is the exact float colour, so two shades that differ in the last bit get two
    // materials. Entries are not removed.
    auto& m = cache[{color.r, color.g, color.b, color.a}];
    if (!m) {
        m = Material::silicone(color);
        m->smoothness = 0.55f; // glossy silicone: a clear, soft highlight on each dome
        m->specular = 0.32f;
        m->rim = 0.08f;
    }
    return m;
}

kit::StageDef tableStage(vec3 at, float distance, float pitch, vec4 top, vec4 bottom, vec4 table) {
    return {.camera = kit::orbit(at, distance, pitch),
            .lookAt = at,
            .nearPlane = 0.3f,
            .farPlane = 60.f,
            .skyTop = top,
            .skyBottom = bottom,
            .floor = kit::FloorDef{.name = "Table",
                                   .mesh = primitives::plane(vec2(40.f, 40.f)),
                                   .material = Material::silicone(table),
                                   .pose = {.position = vec3(at.x, -0.6f, at.z)},
                                   .castShadows = false}};
}

} // namespace toys::tactile
