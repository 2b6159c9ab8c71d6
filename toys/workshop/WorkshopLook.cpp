/*
 * Builds the workshop's look in code: procedural textures wrapped in materials, and meshes
 * assembled from lathe outlines, cubes and hand-wound hexagonal rings. Seeded noise drives the
 * wood and cloth pixels, so the same seed gives the same image. Meshes are modelled along y; the
 * screw and the driver's parts are then turned onto the z axis by yToMinusZ as their last step,
 * while nuts and bolts stay along y.
 */
#include "toys/workshop/WorkshopLook.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace toys::workshop::look {

using namespace zen;
using zen::ui::hex;

namespace {

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A small tiling value noise, enough for grain and fibre.
struct TileNoise {
    int cells;
    std::vector<float> v;
    TileNoise(int n, uint32_t seed) : cells(n), v(static_cast<size_t>(n * n)) {
        RandomStream rng(seed);
        for (float& x : v)
            x = rng.range(0.f, 1.f);
    }
    float at(int x, int y) const {
        // C++ % keeps the sign, so the remainder is shifted and taken again: with 3 cells, x = -1
        // wraps to 2, the cell at the far edge.
        return v[static_cast<size_t>(((y % cells + cells) % cells) * cells + (x % cells + cells) % cells)];
    }
    float operator()(float u, float w) const { // u, w in cells
        const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(w));
        float fx = u - x, fy = w - y;
        // Eases the blend so its slope is zero at the lattice points and cells join without
        // creases; 0.25 becomes 0.0625 * 2.5 = 0.156.
        fx = fx * fx * (3.f - 2.f * fx);
        fy = fy * fy * (3.f - 2.f * fy);
        const float a = at(x, y) + (at(x + 1, y) - at(x, y)) * fx;
        const float b = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * fx;
        return a + (b - a) * fy;
    }
};

std::shared_ptr<Texture> woodGrain(uint32_t seed) {
    constexpr int kW = 256, kH = 256;
    auto tex = std::make_shared<Texture>();
    tex->data.width = kW;
    tex->data.height = kH;
    tex->data.rgba.resize(kW * kH * 4);
    const TileNoise warp(3, seed), fibre(64, seed * 7 + 3), knot(5, seed + 17);
    const vec3 light(0.95f, 0.80f, 0.60f), dark(0.66f, 0.45f, 0.27f);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = static_cast<float>(x) / kW, w = static_cast<float>(y) / kH;
            // Long rings along u, gently bent; fine fibres streak along them.
            const float bend = 0.22f * warp(u * 3.f, w * 3.f) + 0.06f * knot(u * 5.f, w * 5.f);
            const float ring = 0.5f + 0.5f * std::sin((w * 7.f + bend) * 2.f * kPi);
            // Two cells along u against 64 across make each fibre cell 128 texels long and 4 high.
            const float streak = fibre(u * 2.f, w * 64.f);
            // The fourth power thins the dark lines: a ring of 0.5 adds only 0.028, a ring of 1
            // adds 0.45.
            const float t = std::clamp(0.45f * std::pow(ring, 4.f) + 0.4f * streak * streak, 0.f, 1.f);
            const vec3 c = glm::mix(light, dark, t);
            uint8_t* p = &tex->data.rgba[static_cast<size_t>((y * kW + x) * 4)];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    return tex;
}

std::shared_ptr<Texture> weave() {
    constexpr int kS = 64, kThreads = 16;
    auto tex = std::make_shared<Texture>();
    tex->data.width = tex->data.height = kS;
    tex->data.rgba.resize(kS * kS * 4);
    const TileNoise slub(16, 11);
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            // Each thread is 64 / 16 = 4 texels wide. For x = 5 the product is 80, giving thread 1
            // and a position 16 / 64 = 0.25 across it.
            const int tx = x * kThreads / kS, ty = y * kThreads / kS;
            const float fx = static_cast<float>(x * kThreads % kS) / kS,
                        fy = static_cast<float>(y * kThreads % kS) / kS;
            // Over-under: warp on top where the cells alternate, each thread rounded across.
            const bool warpOnTop = ((tx + ty) & 1) == 0;
            const float across = warpOnTop ? fx : fy;
            const float round = std::sin(across * kPi);
            const float v = 0.72f + 0.22f * round +
                            0.08f * slub(static_cast<float>(x) / 4.f, static_cast<float>(y) / 4.f);
            uint8_t* p = &tex->data.rgba[static_cast<size_t>((y * kS + x) * 4)];
            p[0] = p[1] = p[2] = byte(v);
            p[3] = 255;
        }
    return tex;
}

// Adds a triangle facing away from `inside` (clockwise seen from the front).
void tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c, vec3 outward) {
    // Callers may list corners in either order: if the cross product points against outward,
    // swapping b and c reverses it.
    const vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0.f)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t vert(Mesh& m, vec3 p) {
    m.positions.push_back(p);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A hex ring about y from y0 to y1: flat faces outside, a round hole inside, flat annuli top and bottom.
void hexRing(Mesh& m, float across, float hole, float y0, float y1) {
    const float r = across / std::sqrt(3.f); // corner radius of a hexagon `across` between flats
    constexpr int kPerSide = 4;              // hole segments per hex side
    constexpr int kN = 6 * kPerSide;
    auto corner = [&](int i, float y) {
        // Corners sit at 30, 90, 150 degrees and so on. The hole's points start at the same 30
        // degrees, so every fourth one lines up with a corner.
        const float a = kPi / 3.f * static_cast<float>(i) + kPi / 6.f;
        return vec3(r * std::cos(a), y, r * std::sin(a));
    };
    // Outside: one quad per flat, own vertices so the edges stay sharp.
    for (int i = 0; i < 6; ++i) {
        const vec3 a0 = corner(i, y0), a1 = corner(i + 1, y0), b0 = corner(i, y1), b1 = corner(i + 1, y1);
        const vec3 out = glm::normalize(vec3(a0.x + a1.x, 0.f, a0.z + a1.z));
        const uint32_t i0 = vert(m, a0), i1 = vert(m, a1), i2 = vert(m, b1), i3 = vert(m, b0);
        tri(m, i0, i1, i2, out);
        tri(m, i0, i2, i3, out);
    }
    // Hole wall, and the annuli from the hexagon's edge points to the hole.
    for (float y : {y0, y1}) {
        const vec3 faceOut(0.f, y == y0 ? -1.f : 1.f, 0.f);
        for (int k = 0; k < kN; ++k) {
            auto edge = [&](int j) {
                // j runs up to 24, where side 6 at t = 0 is the first corner again and closes the
                // loop.
                const int side = j / kPerSide;
                const float t = static_cast<float>(j % kPerSide) / kPerSide;
                return glm::mix(corner(side, y), corner(side + 1, y), t);
            };
            auto inner = [&](int j) {
                const float a = 2.f * kPi * static_cast<float>(j) / kN + kPi / 6.f;
                return vec3(hole * std::cos(a), y, hole * std::sin(a));
            };
            const uint32_t e0 = vert(m, edge(k)), e1 = vert(m, edge(k + 1)), h0 = vert(m, inner(k)),
                           h1 = vert(m, inner(k + 1));
            tri(m, e0, e1, h1, faceOut);
            tri(m, e0, h1, h0, faceOut);
        }
    }
    for (int k = 0; k < kN; ++k) {
        const float a0 = 2.f * kPi * static_cast<float>(k) / kN + kPi / 6.f;
        const float a1 = 2.f * kPi * static_cast<float>(k + 1) / kN + kPi / 6.f;
        const vec3 d0(std::cos(a0), 0.f, std::sin(a0)), d1(std::cos(a1), 0.f, std::sin(a1));
        const uint32_t p0 = vert(m, d0 * hole + vec3(0, y0, 0)), p1 = vert(m, d1 * hole + vec3(0, y0, 0)),
                       p2 = vert(m, d1 * hole + vec3(0, y1, 0)), p3 = vert(m, d0 * hole + vec3(0, y1, 0));
        const vec3 in = -(d0 + d1); // the hole's wall faces the axis
        tri(m, p0, p1, p2, in);
        tri(m, p0, p2, p3, in);
    }
}

// A thread as a lathe outline: ridges of `pitch` between radius r and r - depth, from y0 up to y1.
void threadOutline(std::vector<vec2>& out, float r, float depth, float pitch, float y0, float y1) {
    // Needs a pitch above zero, or y never advances. From 0 to 2 with pitch 1 the points are root
    // 0, crest 0.5, root 1, crest 1.5 and the closing root at 2. The small margin stops rounding
    // from adding a sliver of a ridge.
    for (float y = y0; y < y1 - 1e-4f; y += pitch) {
        out.push_back({r - depth, y});
        out.push_back({r, std::min(y1, y + pitch * 0.5f)});
    }
    out.push_back({r - depth, y1});
}

void colourAll(Mesh& m, vec4 c) {
    m.colors.assign(m.positions.size(), c);
}

} // namespace

std::shared_ptr<Material> steel() {
    auto m = Material::metal(hex(0xAEB5BF));
    m->smoothness = 0.84f;
    m->specular = 1.1f;
    return m;
}

std::shared_ptr<Material> brass() {
    auto m = Material::metal(hex(0xD9A944));
    m->smoothness = 0.8f;
    m->specular = 0.8f;
    return m;
}

std::shared_ptr<Material> wood(vec4 tint, uint32_t seed, vec2 tiling) {
    auto m = Material::silicone(tint);
    m->texture = woodGrain(seed);
    m->tiling = tiling;
    m->smoothness = 0.3f;
    m->specular = 0.12f;
    return m;
}

std::shared_ptr<Material> fabric(vec4 color, float tiling) {
    // Woven once, on the first call, and shared by every material made here; only colour and
    // tiling differ, so changing the cloth texture changes them all.
    static const std::shared_ptr<Texture> cloth = weave();
    auto m = Material::silicone(color);
    m->texture = cloth;
    m->tiling = vec2(tiling);
    m->smoothness = 0.1f;
    m->specular = 0.04f;
    return m;
}

// Maps (x, y, z) to (x, z, -y), a quarter turn about x. It is a rotation and not a mirror, so
// triangle winding stays valid and normals take the same mapping.
void yToMinusZ(Mesh& mesh) {
    for (vec3& p : mesh.positions)
        p = vec3(p.x, p.z, -p.y);
    for (vec3& n : mesh.normals)
        n = vec3(n.x, n.z, -n.y);
    mesh.markChanged();
}

std::shared_ptr<Mesh> screw(float length, float headRadius, float headHeight) {
    // Shank and thread scale from the head: a head radius of 1 gives a shank radius of 0.42 and a
    // pitch of 0.294.
    const float shank = headRadius * 0.42f;
    std::vector<vec2> outline{{0.f, -length}, {shank * 0.35f, -length + shank * 0.3f}};
    threadOutline(outline, shank, shank * 0.28f, shank * 0.7f, -length + shank * 1.2f, 0.f);
    // Pan head: flat underside, rounded top.
    outline.push_back({headRadius, 0.f});
    for (int i = 1; i <= 6; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / 6.f;
        // The cosine of 90 degrees is not exactly zero in floats, so the last point is forced onto
        // the axis to close the dome.
        outline.push_back({headRadius * std::cos(a) * (i == 6 ? 0.f : 1.f), headHeight * std::sin(a)});
    }
    auto mesh = primitives::lathe(outline, 28, 50.f);
    // White goes on before the cross is appended; afterwards it would paint over the recess
    // colour.
    colourAll(*mesh, vec4(1.f));
    // The cross, a dark recess on the dome.
    const vec4 recess = hex(0x4A4F58);
    for (float turn : {0.f, 90.f}) {
        auto bar = primitives::cube({headRadius * 1.2f, headHeight * 0.3f, headRadius * 0.22f});
        Mesh b(*bar);
        const quat q = angleAxis(turn, vec3(0.f, 1.f, 0.f));
        for (vec3& p : b.positions)
            p = q * p + vec3(0.f, headHeight * 0.88f, 0.f);
        for (vec3& n : b.normals)
            n = q * n;
        colourAll(b, recess);
        mesh->append(b);
    }
    // Comes after the bars, which are placed along y. The tip ends at z = +length and the head
    // rises towards -z.
    yToMinusZ(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> nut(float across, float height, float hole) {
    auto mesh = std::make_shared<Mesh>();
    // Centred on y = 0. across is a full width but hole is a radius, so hole must stay below half
    // of across or it cuts through the flats.
    hexRing(*mesh, across, hole, -height * 0.5f, height * 0.5f);
    mesh->recalculateNormals(35.f);
    return mesh;
}

std::shared_ptr<Mesh> bolt(float length, float radius, float headAcross, float headHeight) {
    auto mesh = std::make_shared<Mesh>();
    // The head spans y 0 to headHeight, and length is measured from its bottom. The shank's
    // outline starts on the axis at headHeight, which closes the far end of the hole and leaves a
    // socket.
    hexRing(*mesh, headAcross, radius * 0.5f, 0.f, headHeight);
    mesh->recalculateNormals(35.f);
    std::vector<vec2> outline{{0.f, headHeight}, {radius, headHeight}};
    threadOutline(outline, radius, radius * 0.16f, radius * 0.45f, headHeight + radius * 0.3f,
                  length - radius * 0.3f);
    outline.push_back({radius * 0.8f, length});
    outline.push_back({0.f, length});
    auto shank = primitives::lathe(outline, 28, 50.f);
    mesh->append(*shank);
    return mesh;
}

// The tip lies at the origin and the shaft runs towards -z. The tip's shape is fixed, so length
// has to exceed 0.22 for the outline to keep climbing.
std::shared_ptr<Mesh> driverShaft(float length) {
    // The cross tip: four fins narrowing to the point.
    std::vector<vec2> outline{{0.f, 0.f}, {0.05f, 0.04f}, {0.09f, 0.22f}, {0.09f, length}, {0.f, length}};
    auto mesh = primitives::lathe(outline, 20, 40.f);
    yToMinusZ(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> driverGrip(float shaftLength) {
    // A soft grip with a collar, a waist and a rounded butt, from the shaft's end outwards.
    const float s = shaftLength;
    // Starts 0.1 before the shaft's end, so the two overlap: a shaft of 2 gives a grip from 1.9 to
    // 3.92. Pass the same length as to driverShaft.
    std::vector<vec2> outline{{0.f, s - 0.1f},   {0.16f, s - 0.1f},  {0.2f, s + 0.05f}, {0.26f, s + 0.25f},
                              {0.3f, s + 0.7f},  {0.27f, s + 1.15f}, {0.3f, s + 1.55f}, {0.28f, s + 1.75f},
                              {0.2f, s + 1.88f}, {0.f, s + 1.92f}};
    auto mesh = primitives::lathe(outline, 10, 28.f); // ten flutes read as a real grip
    yToMinusZ(*mesh);
    return mesh;
}

SceneObject& hintCard(SceneObject& parent, const char* text, float bottom) {
    SceneObject& card = ui::panel(parent, "HintCard", {660.f, 64.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, bottom}, {660.f, 64.f});
    SceneObject& label = ui::label(card, "Hint", text, ui::type::kCaption, ui::palette::kTextSecondary);
    // Centred in the card with 15 units spare at each side and 12 above and below.
    label.get<RectTransform>()->place({0.5f, 0.5f}, {0.f, 0.f}, {630.f, 40.f});
    return card;
}

} // namespace toys::workshop::look
