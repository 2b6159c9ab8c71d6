/*
 * Builds the balloon toys' meshes, colours, latex material and print textures in code. A balloon
 * starts as an outline of (radius, y) points, which is revolved into rows of vertices and joined
 * into triangles that face their normals. All balloon outlines have the same number of points, so
 * the empty balloon and the full ones match vertex for vertex and can share one index list. Tubes
 * and strings use the same grid step, with a ring swept along a path. The pump is assembled from
 * coloured primitives, fixed parts first and moving parts last, because its morph target is split
 * at that vertex.
 */
#include "toys/tactile/BalloonShapes.h"

#include "engine/core/Assert.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiStyle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace toys::tactile {

using zen::vec2;
using zen::vec3;
using zen::vec4;

namespace {

// Width and height are the body's half extents when full; taper narrows and draws out the lower
// half towards the neck (0 round, 1 a sharp drop).
struct Profile {
    // For the round shape, a taper of 0.35 lengthens the lower half from 0.9 to about 1.04 and
    // cuts the radius at the very bottom to 65 percent.
    float width, height, taper;
};
constexpr Profile kProfiles[kBalloonShapes] = {
    {0.86f, 0.9f, 0.35f},  // round
    {0.78f, 1.05f, 0.4f},  // egg
    {0.66f, 1.2f, 0.3f},   // tall
    {0.84f, 0.98f, 0.7f},  // teardrop
    {0.96f, 0.8f, 0.28f},  // squat
    {0.56f, 1.36f, 0.15f}, // long
};
// A balloon outline has 17 points: three for the neck, which emptyBalloonOutline counts on, and
// these fourteen for the body.
constexpr int kBodyPoints = 14;
constexpr float kNeckRadius = 0.065f;
constexpr float kNeckHeight = 0.16f;

// The arrays run in parallel, one entry per vertex, row after row along the outline or path.
struct Surface {
    std::vector<vec3> positions, normals;
    std::vector<vec2> uvs;
};

// Normals of an outline in the (radius, y) plane, outward as y grows; poles point along the axis.
std::vector<vec2> outlineNormals(const std::vector<vec2>& o) {
    std::vector<vec2> out(o.size());
    for (size_t k = 0; k < o.size(); ++k) {
        // The slope is taken between the neighbours on both sides; the index clamps make it
        // one-sided at the two ends. Turning (dx, dy) into (dy, -dx) points outward only for
        // outlines listed bottom to top: a wall rising by (0, 1) gives (1, 0).
        const vec2 d = o[std::min(k + 1, o.size() - 1)] - o[k == 0 ? 0 : k - 1];
        vec2 n(d.y, -d.x);
        const float len = glm::length(n);
        out[k] = len > 1e-6f ? n / len : vec2(0.f, 1.f);
        // On the axis a sloped normal would differ from column to column at one shared point, so a
        // pole gets a single direction: down for the first point, up for a later one.
        if (o[k].x <= 0.f)
            out[k] = vec2(0.f, k == 0 ? -1.f : 1.f);
    }
    return out;
}

// Revolves an outline; every outline of the same length gives the same vertex order, which the
// inflation morph targets rely on.
Surface revolve(const std::vector<vec2>& outline, int segments) {
    Surface s;
    const std::vector<vec2> normals = outlineNormals(outline);
    const size_t rows = outline.size();
    // The column loop includes i = segments: that column repeats the first position with u = 1
    // instead of 0, so the texture closes at the seam. With 24 segments and 17 rows this makes 17
    // * 25 = 425 vertices.
    for (size_t k = 0; k < rows; ++k)
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * zen::kPi * float(i) / float(segments);
            const vec3 dir(std::cos(a), 0.f, std::sin(a));
            s.positions.push_back(dir * outline[k].x + vec3(0.f, outline[k].y, 0.f));
            s.normals.push_back(glm::normalize(dir * normals[k].x + vec3(0.f, normals[k].y, 0.f)));
            s.uvs.push_back({float(i) / float(segments), float(k) / float(rows - 1)});
        }
    return s;
}

// Triangles of a (cols + 1) x rows grid, each turned to face its vertices' normals as they are in
// `reference` (the shape the winding is judged on); triangles degenerate there are left out.
std::vector<uint32_t> gridIndices(const Surface& reference, size_t rows, int cols) {
    std::vector<uint32_t> out;
    const auto& p = reference.positions;
    const auto& n = reference.normals;
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        const vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // At the crown a whole row shares one point, so one of the two triangles in each cell has
        // no area and no facing to judge.
        if (glm::dot(face, face) < 1e-14f)
            return;
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.f)
            std::swap(b, c);
        out.insert(out.end(), {a, b, c});
    };
    const uint32_t stride = static_cast<uint32_t>(cols + 1);
    for (uint32_t k = 0; k + 1 < rows; ++k)
        for (uint32_t i = 0; i < static_cast<uint32_t>(cols); ++i) {
            // Vertex i of row k is at k * stride + i, which holds only while surfaces are filled
            // row by row with cols + 1 vertices in each.
            const uint32_t i0 = k * stride + i;
            tri(i0, i0 + 1, i0 + stride + 1);
            tri(i0, i0 + stride + 1, i0 + stride);
        }
    return out;
}

std::shared_ptr<zen::Mesh> meshOf(Surface s, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<zen::Mesh>();
    mesh->positions = std::move(s.positions);
    mesh->normals = std::move(s.normals);
    mesh->uvs = std::move(s.uvs);
    mesh->indices = std::move(indices);
    mesh->markChanged();
    return mesh;
}

void paint(zen::Mesh& mesh, vec4 colour) {
    mesh.colors.assign(mesh.positions.size(), colour);
}

// Turns a mesh built along y to lie along x.
void layAlongX(zen::Mesh& mesh) {
    // A quarter turn about z: (0, 1, 0) becomes (1, 0, 0). It is a rotation and not a mirror, so
    // the winding stays right and normals can take the same turn.
    auto turn = [](vec3 v) { return vec3(v.y, -v.x, v.z); };
    for (vec3& p : mesh.positions)
        p = turn(p);
    for (vec3& n : mesh.normals)
        n = turn(n);
    mesh.markChanged();
}

} // namespace

float shapeWeight(float value) {
    // There is no upper limit: 35 gives 0.5, 70 gives 1, and 84 gives 1.2, which stretches the
    // balloon past its full shape.
    return std::max(0.f, value) / kFullShape;
}

const std::array<vec4, kBalloonShapes>& balloonColours() {
    namespace p = zen::ui::palette;
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const std::array<vec4, kBalloonShapes> colours = {p::kPink, p::kApricot, p::kButter,
                                                             p::kMint, p::kSky,     p::kLavender};
    return colours;
}

std::shared_ptr<zen::Material> latexMaterial(vec4 colour) {
    auto m = zen::Material::silicone(colour);
    m->smoothness = 0.72f;
    m->specular = 0.38f;
    m->rim = 0.12f;
    return m;
}

std::vector<vec2> balloonOutline(int shape) {
    const Profile& p = kProfiles[std::clamp(shape, 0, kBalloonShapes - 1)];
    std::vector<vec2> o = {
        {kNeckRadius * 0.92f, 0.f}, {kNeckRadius, kNeckHeight * 0.5f}, {kNeckRadius * 1.2f, kNeckHeight}};
    // The lower half is drawn out by the taper, so its bottom meets the neck.
    const float lower = p.height * (1.f + 0.45f * p.taper);
    // Placing the centre one lower half above the neck puts the bottom of the body exactly at
    // kNeckHeight. For the round shape that is 0.16 + 1.04 = 1.20, with the crown at about 2.10.
    const float centre = kNeckHeight + lower;
    // The sweep goes from the bottom to the crown and starts at k = 1, because k = 0 would fall at
    // the same height as the last neck point.
    for (int k = 1; k <= kBodyPoints; ++k) {
        const float t = -0.5f * zen::kPi + zen::kPi * float(k) / float(kBodyPoints);
        const float s = std::sin(t), c = std::cos(t);
        // This is 1 at the crown and 1 - taper at the bottom; halfway up, the round shape still
        // loses about 12 percent of its width.
        const float narrow = 1.f - p.taper * std::pow((1.f - s) * 0.5f, 1.6f);
        // The floor of 1.3 neck radii keeps the body from pinching in below the neck's top ring,
        // which is 1.2. The last point skips the floor and is exactly 0, which closes the crown
        // and lets outlineNormals see a pole.
        const float r = k == kBodyPoints ? 0.f : std::max(kNeckRadius * 1.3f, p.width * c * narrow);
        o.push_back({r, centre + (s < 0.f ? lower : p.height) * s});
    }
    return o;
}

std::vector<vec2> emptyBalloonOutline() {
    std::vector<vec2> o = balloonOutline(0);
    // The first three points are the neck, equal in all shapes, so they stay put during inflation.
    // The rest shrinks to 30 percent of the radius and 36 percent of the height above the neck,
    // bringing the crown from about 2.10 down to 0.86.
    for (size_t k = 3; k < o.size(); ++k)
        o[k] =
            vec2(std::max(kNeckRadius * 1.15f, o[k].x * 0.3f), kNeckHeight + (o[k].y - kNeckHeight) * 0.36f);
    // The minimum radius in the loop also moved the crown off the axis; it has to return to 0 to
    // close the sack.
    o.back().x = 0.f;
    return o;
}

std::shared_ptr<zen::Mesh> inflatableBalloonMesh(int segments) {
    const std::vector<vec2> empty = emptyBalloonOutline();
    Surface base = revolve(empty, segments);
    std::vector<Surface> full;
    for (int i = 0; i < kBalloonShapes; ++i)
        full.push_back(revolve(balloonOutline(i), segments));
    // The winding is judged on the full round balloon, and the same triangles then serve the empty
    // base and the morph targets.
    auto mesh = meshOf(base, gridIndices(full[0], empty.size(), segments));
    for (int i = 0; i < kBalloonShapes; ++i) {
        zen::MorphTarget t;
        t.name = "inflate" + std::to_string(i);
        for (size_t v = 0; v < mesh->positions.size(); ++v) {
            // Deltas are measured from the empty balloon, so weight 1 on one target alone lands on
            // that full shape: the round crown rises by about 1.24. Base and targets need the same
            // segment count, or vertex v would mean different places on each.
            t.positionDeltas.push_back(full[i].positions[v] - mesh->positions[v]);
            t.normalDeltas.push_back(full[i].normals[v] - mesh->normals[v]);
        }
        mesh->morphTargets.push_back(std::move(t));
    }
    return mesh;
}

std::shared_ptr<zen::Mesh> balloonMesh(int shape, int segments) {
    const std::vector<vec2> outline = balloonOutline(shape);
    Surface s = revolve(outline, segments);
    // The indices are worked out from s, so this has to come before s is moved away.
    std::vector<uint32_t> indices = gridIndices(s, outline.size(), segments);
    return meshOf(std::move(s), std::move(indices));
}

std::shared_ptr<zen::Mesh> tiedBalloonMesh(int shape, int segments) {
    auto mesh = balloonMesh(shape, segments);
    // The neck is open at the bottom with a radius of about 0.060. The knot is 0.062 wide at y = 0
    // and reaches 0.01 up into it, so it closes the hole.
    mesh->append(*balloonKnotMesh());
    return mesh;
}

std::shared_ptr<zen::Mesh> balloonKnotMesh() {
    return zen::primitives::lathe({{0.f, -0.15f},
                                   {0.045f, -0.145f},
                                   {0.08f, -0.1f},
                                   {0.078f, -0.05f},
                                   {0.05f, -0.015f},
                                   {0.062f, 0.f},
                                   {0.f, 0.01f}},
                                  12, 70.f);
}

std::shared_ptr<zen::Mesh> balloonTubeMesh(const std::vector<vec3>& path, float radius, int sides) {
    // A shorter path has no direction to sweep along; the caller then gets an empty mesh, not
    // null.
    if (!ZEN_ASSERT(path.size() >= 2, "a tube needs a path of two points or more"))
        return std::make_shared<zen::Mesh>();
    Surface s;
    // Parallel transport keeps the rings from twisting along the bends.
    vec3 tangent = glm::normalize(path[1] - path[0]);
    // The starting normal must not line up with the tangent, or the projection in the loop would
    // shrink it to nothing. A path that starts steeply therefore uses x instead of y.
    vec3 normal = std::abs(tangent.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
    for (size_t j = 0; j < path.size(); ++j) {
        const vec3 d = path[std::min(j + 1, path.size() - 1)] - path[j == 0 ? 0 : j - 1];
        tangent = glm::normalize(d);
        // Takes the previous ring's normal and removes the part along the new tangent, so the
        // tangent must be updated first. The points before and after a path point must differ,
        // since a zero-length step has no direction.
        normal = glm::normalize(normal - glm::dot(normal, tangent) * tangent);
        const vec3 binormal = glm::cross(tangent, normal);
        for (int i = 0; i <= sides; ++i) {
            const float a = 2.f * zen::kPi * float(i) / float(sides);
            const vec3 out = normal * std::cos(a) + binormal * std::sin(a);
            s.positions.push_back(path[j] + out * radius);
            s.normals.push_back(out);
            s.uvs.push_back({float(i) / float(sides), float(j) / float(path.size() - 1)});
        }
    }
    // Only the side wall is built; both ends of the tube stay open.
    std::vector<uint32_t> indices = gridIndices(s, path.size(), sides);
    return meshOf(std::move(s), std::move(indices));
}

std::shared_ptr<zen::Texture> balloonPrint(int set, int colour) {
    const auto& colours = balloonColours();
    const vec4 base = colours[size_t(std::clamp(colour, 0, kBalloonShapes - 1))];
    const vec4 light = glm::mix(base, vec4(1.f), 0.78f);
    // A set below 1 gives the plain print and one above 5 gives the bands, since the test in the
    // pixel loop singles out only 3.
    switch (std::clamp(set, 1, kBalloonPrints)) {
    case 1:
        return zen::Texture::solid(base);
    case 2:
        return zen::Texture::stripes(128, 8, base, light);
    case 4:
        return zen::Texture::noise(128, 6, vec4(vec3(base) * 0.9f, 1.f), glm::mix(base, vec4(1.f), 0.8f),
                                   uint32_t(colour) + 3u);
    default:
        break;
    }
    // Dots and bands are drawn here. Around the balloon u spans about twice what v does along it, so
    // the texture is twice as wide as it is tall to keep the dots round.
    auto t = zen::Texture::solid(base);
    constexpr int kW = 128, kH = 64;
    t->data.width = kW;
    t->data.height = kH;
    t->data.rgba.assign(size_t(kW) * kH * 4, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            vec4 c = base;
            if (set == 3) {
                // Staggered dots, eight around and five along, with a soft edge.
                const float cx = float(x) / (kW / 8.f), cy = float(y) / (kH / 5.f);
                // A cell is 16 by 12.8 pixels. Pixel (24, 6) has cx = 1.5 and cy = 0.47, so d is
                // about 0.03 and it lies inside a dot. In odd rows the half-cell shift moves the
                // dot centres to x = 0, 16 and so on.
                const float row = std::floor(cy);
                const float fx =
                    cx + (int(row) % 2 ? 0.5f : 0.f) - std::floor(cx + (int(row) % 2 ? 0.5f : 0.f));
                const float d = glm::length(vec2(fx - 0.5f, cy - row - 0.5f));
                c = glm::mix(light, base, glm::smoothstep(0.24f, 0.29f, d));
            } else {
                // Six bands along the balloon, starting from this balloon's own colour.
                const int band = (y * kBalloonShapes / kH + colour) % kBalloonShapes;
                // For colour 4, row y = 0 gives band 4, y = 32 gives (3 + 4) % 6 = 1 and y = 63
                // gives 3.
                c = colours[size_t(band)];
            }
            uint8_t* px = &t->data.rgba[(size_t(y) * kW + x) * 4];
            for (int k = 0; k < 4; ++k)
                px[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
        }
    t->markChanged();
    return t;
}

std::vector<vec3> balloonSmoothPath(const std::vector<vec3>& knots, int steps) {
    if (knots.size() < 2)
        return knots;
    std::vector<vec3> out;
    const size_t n = knots.size();
    for (size_t k = 0; k + 1 < n; ++k) {
        // The first and last spans lack an outer neighbour, so the end knot is used twice.
        const vec3 p0 = knots[k == 0 ? 0 : k - 1], p1 = knots[k], p2 = knots[k + 1],
                   p3 = knots[std::min(k + 2, n - 1)];
        // A span emits its start knot but not its end, which the next span supplies; the final
        // knot is added after the loop. Four knots at 8 steps give 3 * 8 + 1 = 25 points. A
        // doubled last point would leave balloonTubeMesh with a zero tangent.
        for (int j = 0; j < steps; ++j) {
            const float t = float(j) / float(steps), t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (3.f * p1 - p0 - 3.f * p2 + p3) * t3));
        }
    }
    out.push_back(knots.back());
    return out;
}

std::shared_ptr<zen::Mesh> balloonStringMesh(float length) {
    std::vector<vec3> path;
    constexpr int kSteps = 14;
    for (int j = 0; j <= kSteps; ++j) {
        const float t = float(j) / kSteps;
        // Both sideways offsets are multiplied by t, so the string starts exactly at the origin.
        // The length scales only the drop: at 0.55 the tip hangs at about (-0.05, -0.55, -0.03).
        path.push_back({0.07f * std::sin(t * 5.5f) * t, -length * t, 0.05f * std::sin(t * 3.1f + 0.6f) * t});
    }
    return balloonTubeMesh(path, 0.011f, 5);
}

std::shared_ptr<zen::Mesh> pumpMesh() {
    namespace pal = zen::ui::palette;
    const float h = kPumpBarrelHeight;
    const vec4 barrel = pal::kSky, trim = zen::colorFromHex("#5E9FE0"), rod = zen::colorFromHex("#E6E8F0"),
               handle = pal::kCoral;
    auto mesh = std::make_shared<zen::Mesh>();
    auto add = [&](std::shared_ptr<zen::Mesh> part, vec4 colour, vec3 at = vec3(0.f)) {
        paint(*part, colour);
        mesh->append(*part, at);
    };
    add(zen::primitives::lathe(
            {{0.f, 0.f}, {0.6f, 0.f}, {0.63f, 0.06f}, {0.6f, 0.15f}, {0.47f, 0.22f}, {0.f, 0.22f}}, 32, 50.f),
        trim);
    // The barrel is 2.22 high and centred at 1.3, so it runs from 0.19 to 2.41 and its ends are
    // hidden in the base (top at 0.22) and the cap (bottom at 2.4).
    add(zen::primitives::cylinder(kPumpBarrelRadius, h - 0.38f, 32), barrel, {0.f, h * 0.5f, 0.f});
    add(zen::primitives::torus(kPumpBarrelRadius + 0.005f, 0.035f, 32, 8), trim, {0.f, h * 0.62f, 0.f});
    add(zen::primitives::torus(kPumpBarrelRadius + 0.005f, 0.035f, 32, 8), trim, {0.f, h * 0.3f, 0.f});
    add(zen::primitives::lathe({{0.f, h - 0.2f},
                                {0.5f, h - 0.2f},
                                {0.52f, h - 0.1f},
                                {0.45f, h + 0.01f},
                                {0.16f, h + 0.08f},
                                {0.f, h + 0.08f}},
                               32, 50.f),
        trim);
    // The moving part starts here: everything appended after this vertex rides the handle.
    const size_t moving = mesh->positions.size();
    const float rodTop = h + 0.38f + kPumpTravel;
    // At rest the rod runs from 4.13 down to 1.48. Fully pushed, its foot is at 0.33, still above
    // the base's top at 0.22, and the grip's centre drops from 4.21 to 3.06, clear of the cap's
    // top at 2.68.
    const float rodLength = 1.5f + kPumpTravel;
    add(zen::primitives::cylinder(0.075f, rodLength, 14), rod, {0.f, rodTop - rodLength * 0.5f, 0.f});
    auto grip = zen::primitives::capsule(0.17f, 1.75f, 20, 6);
    layAlongX(*grip);
    add(grip, handle, {0.f, rodTop + 0.08f, 0.f});
    add(zen::primitives::cylinder(0.14f, 0.16f, 18), handle, {0.f, rodTop - 0.02f, 0.f});

    zen::MorphTarget down;
    down.name = "handle";
    // The array must cover the whole mesh, with zeros for the fixed parts. Normals need no deltas
    // because the handle slides without turning.
    down.positionDeltas.assign(mesh->positions.size(), vec3(0.f));
    for (size_t v = moving; v < mesh->positions.size(); ++v)
        down.positionDeltas[v] = vec3(0.f, -kPumpTravel, 0.f);
    mesh->morphTargets.push_back(std::move(down));
    mesh->markChanged();
    return mesh;
}

} // namespace toys::tactile
