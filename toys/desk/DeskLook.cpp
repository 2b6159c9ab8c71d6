/*
 * Builds the desk toys' meshes from lathed outlines, boxes, cylinders and spheres, merged into one
 * mesh per part by the helpers borrowed from the tactile toys. Pencil and pen outlines are drawn
 * about y and then laid along z. Parts of one object share an origin and overlap slightly, so
 * their numbers have to be changed together. Stones and gems also give hull points, taken from the
 * same shape data as their meshes so that collider and picture agree.
 */
#include "toys/desk/DeskLook.h"

#include "engine/render/Primitives.h"
#include "engine/ui/UiStyle.h"
#include "toys/tactile/SpinnerLook.h"

#include <algorithm>
#include <cmath>

namespace toys::desk::look {

using namespace zen;
namespace palette = zen::ui::palette;
using tactile::look::add;
using tactile::look::at;

namespace {
// Lathe outlines are about y; the pencil and pen run along z.
constexpr vec3 kAlongZ{90.f, 0.f, 0.f};

// Lays a lathe mesh on its side: the quarter turn about x carries +y to +z, so an outline's second
// number can be read below as a position along the pencil or pen.
std::shared_ptr<Mesh> along(const std::shared_ptr<Mesh>& m, vec3 offset = vec3(0.f), vec3 scale = vec3(1.f)) {
    auto out = std::make_shared<Mesh>();
    add(*out, *m, at(offset, kAlongZ, scale));
    return out;
}
} // namespace

std::shared_ptr<Mesh> pencilBody() {
    // Six sides, flat shaded by the lathe's smoothing angle.
    const float r = kPencilRadius;
    // Neighbouring sides meet at 60 degrees, well over the smoothing angle of 20, so the six edges
    // stay sharp. The length is exactly 1 so that a z scale sets it directly.
    return along(primitives::lathe({{0.f, 0.f}, {r, 0.f}, {r, 1.f}, {0.f, 1.f}}, 6, 20.f));
}

std::shared_ptr<Mesh> pencilStripe() {
    auto out = std::make_shared<Mesh>();
    // The factor 0.866 is cos 30, which takes a hexagon's corner radius to the distance of its
    // flat side: 0.17 * 0.866 is about 0.147. The band is centred 0.004 above that, so its lower
    // side sinks into the wood and its upper side shows.
    add(*out, *primitives::cube({0.07f, 0.012f, 0.55f}), at({0.f, kPencilRadius * 0.866f + 0.004f, 0.45f}));
    return out;
}

std::shared_ptr<Mesh> pencilWood() {
    const float r = kPencilRadius;
    // The base is 3 percent narrower than the pencil's corner radius, which tucks the cone's rim
    // inside those corners.
    return along(primitives::lathe({{0.f, -0.42f}, {0.055f, -0.3f}, {r * 0.97f, 0.f}, {0.f, 0.f}}, 12, 40.f));
}

std::shared_ptr<Mesh> pencilLead() {
    // Slightly wider than the wood where it starts (0.057 against 0.055 at -0.3) and longer (-0.46
    // against -0.42), so the lead encloses the wood's point and the two surfaces do not coincide.
    return along(primitives::lathe({{0.f, -0.46f}, {0.057f, -0.3f}, {0.f, -0.3f}}, 12, 40.f));
}

std::shared_ptr<Mesh> pencilFerrule() {
    // A little wider than the pencil so that it wraps it; the dips of 0.015 at 0.07 and 0.17 are
    // the two pressed grooves.
    const float r = kPencilRadius + 0.012f;
    return along(primitives::lathe({{0.f, 0.f},
                                    {r, 0.f},
                                    {r, 0.06f},
                                    {r - 0.015f, 0.07f},
                                    {r, 0.08f},
                                    {r, 0.16f},
                                    {r - 0.015f, 0.17f},
                                    {r, 0.18f},
                                    {r, 0.24f},
                                    {0.f, 0.24f}},
                                   20, 35.f));
}

std::shared_ptr<Mesh> pencilEraser() {
    // Shares the ferrule's origin and starts at 0.23, which is 0.01 inside the ferrule's end at
    // 0.24, so no gap opens between them.
    const float r = kPencilRadius - 0.005f;
    return along(primitives::lathe(
        {{0.f, 0.23f}, {r, 0.23f}, {r, 0.36f}, {r * 0.85f, 0.42f}, {r * 0.45f, 0.445f}, {0.f, 0.45f}}, 20,
        50.f));
}

std::shared_ptr<Mesh> sharpenerBody(vec3 size) {
    auto out = std::make_shared<Mesh>();
    // The collar added next is 0.14 long and centred 0.02 ahead of the front face, so 0.09 of it
    // stands out and 0.05 is buried in the box.
    add(*out, *primitives::roundedBox(size, 0.18f, 4), at(vec3(0.f)));
    // The mouth's collar stands a little proud of the front face.
    add(*out, *primitives::cylinder(0.3f, 0.14f, 24),
        at({0.f, 0.f, -size.z * 0.5f - 0.02f}, {90.f, 0.f, 0.f}));
    return out;
}

std::shared_ptr<Mesh> rulerBody(float length) {
    return primitives::roundedBox({0.62f, 0.05f, length}, 0.02f, 2);
}

std::shared_ptr<Mesh> rulerTicks(float length, float step) {
    auto out = std::make_shared<Mesh>();
    // The cast drops a partial step at the end, and the loop includes both ends: a length of 2
    // with a step of 0.25 gives n = 8 and nine ticks from -1 to 1. The step must be above zero.
    const int n = static_cast<int>(length / step);
    for (int i = 0; i <= n; ++i) {
        const bool big = i % 5 == 0;
        const float w = big ? 0.26f : 0.14f;
        // Half the width is added back to x so that long and short ticks begin on the same line,
        // 0.03 in from the ruler's edge at -0.31.
        add(*out, *primitives::cube({w, 0.012f, 0.025f}),
            at({-0.31f + w * 0.5f + 0.03f, 0.03f, -length * 0.5f + step * static_cast<float>(i)}));
    }
    return out;
}

std::shared_ptr<Mesh> penBarrel() {
    const float r = kPenRadius;
    // Starts at 0.35, hidden inside the grip, which runs on to 0.95; the grip's wider middle
    // covers the join.
    return along(primitives::lathe({{0.f, 0.35f},
                                    {r * 0.8f, 0.35f},
                                    {r, 0.9f},
                                    {r, kPenLength - 0.25f},
                                    {r * 0.9f, kPenLength - 0.12f},
                                    {r * 0.55f, kPenLength - 0.08f},
                                    {0.f, kPenLength - 0.08f}},
                                   28, 35.f));
}

std::shared_ptr<Mesh> penGrip() {
    const float r = kPenRadius;
    // The opening at z = 0 has radius 0.045, just over the refill's 0.04, so the tip can pass
    // through it.
    return along(primitives::lathe({{0.f, 0.f},
                                    {0.045f, 0.f},
                                    {r * 0.62f, 0.1f},
                                    {r * 0.84f, 0.36f},
                                    {r * 1.06f, 0.48f},
                                    {r * 1.06f, 0.88f},
                                    {r * 0.98f, 0.95f},
                                    {0.f, 0.95f}},
                                   28, 40.f));
}

std::shared_ptr<Mesh> penClip() {
    auto out = std::make_shared<Mesh>();
    // The arm's underside is at kPenRadius + 0.045, clear of the barrel. The short block next
    // reaches down into the barrel to carry it, and the ball closes the free end.
    add(*out, *primitives::roundedBox({0.1f, 0.05f, 1.25f}, 0.02f, 2),
        at({0.f, kPenRadius + 0.07f, kPenLength - 0.95f}));
    add(*out, *primitives::roundedBox({0.1f, 0.11f, 0.1f}, 0.03f, 2),
        at({0.f, kPenRadius + 0.03f, kPenLength - 0.36f}));
    add(*out, *primitives::sphere(0.055f, 10, 6), at({0.f, kPenRadius + 0.06f, kPenLength - 1.56f}));
    return out;
}

std::shared_ptr<Mesh> penTip() {
    return along(primitives::lathe(
        {{0.f, -0.2f}, {0.018f, -0.19f}, {0.035f, -0.1f}, {0.04f, 0.05f}, {0.f, 0.05f}}, 12, 40.f));
}

std::shared_ptr<Mesh> penPlunger() {
    // Half the pen's radius, which fits within the barrel's end face at 0.55 of it.
    const float r = kPenRadius * 0.5f;
    return along(
        primitives::lathe({{0.f, 0.f}, {r, 0.f}, {r, 0.28f}, {r * 0.8f, 0.34f}, {0.f, 0.35f}}, 20, 40.f));
}

std::shared_ptr<Mesh> flowerPot() {
    // The outline climbs the outside, crosses the rim at 0.52 and comes back down to 0.46, which
    // leaves a shallow hollow for the soil.
    return primitives::lathe({{0.f, 0.f},
                              {0.22f, 0.f},
                              {0.3f, 0.42f},
                              {0.34f, 0.44f},
                              {0.34f, 0.52f},
                              {0.28f, 0.52f},
                              {0.27f, 0.46f},
                              {0.f, 0.46f}},
                             24, 40.f);
}

std::shared_ptr<Mesh> flowerStem() {
    auto out = std::make_shared<Mesh>();
    // Centred at 0.86 and 0.8 long, the stem runs from the pot's inner floor at 0.46 to 1.26, just
    // under the petals.
    add(*out, *primitives::cylinder(0.025f, 0.8f, 8), at({0.f, 0.86f, 0.f}));
    const auto leaf = primitives::sphere(0.13f, 10, 6);
    add(*out, *leaf, at({0.11f, 0.75f, 0.f}, {0.f, 0.f, -35.f}, {1.f, 0.35f, 0.5f}));
    add(*out, *leaf, at({-0.1f, 0.95f, 0.f}, {0.f, 0.f, 35.f}, {1.f, 0.35f, 0.5f}));
    return out;
}

std::shared_ptr<Mesh> flowerPetals(int petals) {
    auto out = std::make_shared<Mesh>();
    const auto petal = primitives::sphere(0.14f, 12, 8);
    for (int i = 0; i < petals; ++i) {
        // Petals are spread evenly: with 6, the second stands at 60 degrees. A count of zero skips
        // the loop, division included, and gives an empty mesh.
        const float a = 360.f * static_cast<float>(i) / static_cast<float>(petals);
        const float rad = a * kDeg2Rad;
        // The turn of -a points each petal's long axis outward, because a positive turn about y
        // swings +x toward -z while the placement angle runs toward +z.
        add(*out, *petal,
            at({std::cos(rad) * 0.15f, 1.28f, std::sin(rad) * 0.15f}, {0.f, -a, 0.f}, {1.f, 0.3f, 0.6f}));
    }
    return out;
}

std::shared_ptr<Mesh> flowerHeart() {
    auto out = std::make_shared<Mesh>();
    // Set above the petals' centres to cover the place where their inner ends meet.
    add(*out, *primitives::sphere(0.085f, 12, 8), at({0.f, 1.31f, 0.f}, vec3(0.f), {1.f, 0.6f, 1.f}));
    return out;
}

namespace {
struct StoneShape {
    vec3 radii;
    float lump; // how uneven the surface is
};
constexpr StoneShape kStones[kStoneKinds] = {{{0.42f, 0.24f, 0.34f}, 0.05f},
                                             {{0.3f, 0.26f, 0.3f}, 0.07f},
                                             {{0.5f, 0.18f, 0.3f}, 0.04f},
                                             {{0.34f, 0.3f, 0.28f}, 0.09f}};

// A squashed sphere with a few gentle lumps, the same for the mesh and its hull.
vec3 stonePoint(int kind, vec3 unit) {
    // Expects a kind already clamped by the caller. The waves sum to at most 1.6 in size, so the
    // factor stays within 1 ± 1.6 * lump; for the roughest stone that is 0.856 to 1.144, and the
    // surface cannot turn inside out. Using k in the waves gives each kind its own lumps.
    const StoneShape& s = kStones[kind];
    const float k = static_cast<float>(kind) + 1.f;
    const float lump = 1.f + s.lump * (std::sin(unit.x * 3.1f * k + 0.7f) * std::cos(unit.z * 2.3f + k) +
                                       0.6f * std::sin(unit.y * 4.f + 1.3f * k));
    return unit * s.radii * lump;
}
} // namespace

std::shared_ptr<Mesh> stone(int kind) {
    kind = std::clamp(kind, 0, kStoneKinds - 1);
    // A unit sphere, because stonePoint multiplies by the radii; another radius would scale the
    // stone.
    auto mesh = primitives::sphere(1.f, 22, 14);
    for (vec3& p : mesh->positions)
        p = stonePoint(kind, p);
    mesh->normals.clear(); // recomputed for the new shape
    return mesh;
}

std::vector<vec3> stoneHull(int kind) {
    kind = std::clamp(kind, 0, kStoneKinds - 1);
    // A coarse hull: the collider needs the shape, not the lumps, and fewer points step faster.
    std::vector<vec3> out;
    const auto mesh = primitives::sphere(1.f, 8, 4);
    for (const vec3& p : mesh->positions)
        out.push_back(stonePoint(kind, p));
    return out;
}

vec4 stoneColour(int kind) {
    const vec4 colours[kStoneKinds] = {ui::hex(0xB9B2C8), ui::hex(0xE8D9C4), ui::hex(0x9FB8C9),
                                       ui::hex(0xD9B8B0)};
    return colours[std::clamp(kind, 0, kStoneKinds - 1)];
}

namespace {
// Gem outlines (radius, height), bottom (culet) to top (table), and facets round.
struct GemCut {
    std::vector<vec2> outline;
    int facets;
    vec3 scale;
};
const GemCut& gemCut(int kind) {
    // Built once and kept for the program's life, so callers may hold the returned reference. Any
    // kind outside the range falls back to the nearest cut.
    static const GemCut cuts[kDiamondKinds] = {
        {{{0.f, -0.3f}, {0.34f, 0.f}, {0.34f, 0.03f}, {0.22f, 0.16f}, {0.f, 0.16f}}, 8, vec3(1.f)},
        {{{0.f, -0.22f}, {0.3f, 0.f}, {0.3f, 0.04f}, {0.2f, 0.14f}, {0.f, 0.14f}}, 6, vec3(1.f, 1.f, 0.7f)},
        {{{0.f, -0.32f}, {0.26f, 0.f}, {0.26f, 0.05f}, {0.17f, 0.17f}, {0.f, 0.17f}},
         10,
         vec3(1.f, 1.f, 1.3f)},
        {{{0.f, -0.26f}, {0.3f, -0.02f}, {0.3f, 0.02f}, {0.f, 0.26f}}, 4, vec3(1.f)},
        {{{0.f, -0.28f}, {0.36f, 0.f}, {0.36f, 0.03f}, {0.26f, 0.12f}, {0.f, 0.12f}}, 12, vec3(1.f)}};
    return cuts[std::clamp(kind, 0, kDiamondKinds - 1)];
}
} // namespace

std::shared_ptr<Mesh> diamond(int kind) {
    const GemCut& cut = gemCut(kind);
    auto out = std::make_shared<Mesh>();
    // The low smoothing angle of 5 keeps the facets flat instead of blending them into a round
    // body.
    add(*out, *primitives::lathe(cut.outline, cut.facets, 5.f), at(vec3(0.f), vec3(0.f), cut.scale));
    return out;
}

std::vector<vec3> diamondHull(int kind) {
    const GemCut& cut = gemCut(kind);
    std::vector<vec3> out;
    // One ring of points per outline entry, scaled like the mesh. Entries on the axis repeat the
    // same point: the first cut gives 5 * 8 = 40 points, 16 of them copies of its two ends.
    for (const vec2& p : cut.outline)
        for (int f = 0; f < cut.facets; ++f) {
            const float a = 2.f * kPi * static_cast<float>(f) / static_cast<float>(cut.facets);
            out.push_back(vec3(std::cos(a) * p.x, p.y, std::sin(a) * p.x) * cut.scale);
        }
    return out;
}

vec4 diamondColour(int kind) {
    const vec4 colours[kDiamondKinds] = {ui::hex(0xBFE6FF), ui::hex(0xFF9EC2), ui::hex(0x9FF0C0),
                                         ui::hex(0xCDB8FF), ui::hex(0xFFE68A)};
    return colours[std::clamp(kind, 0, kDiamondKinds - 1)];
}

} // namespace toys::desk::look
