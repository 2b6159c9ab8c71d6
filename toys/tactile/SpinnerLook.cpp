/*
 * Builds spinner models and numerals from primitives at run time. Parts are placed by a matrix
 * from at() and merged by add() into one mesh per material, so a whole set of bearings becomes a
 * single object. spinnerModel() combines an outline computed from the style, the merged metal and
 * cap meshes and a hidden blur disc. Unit-sized primitives are kept in function statics and scaled
 * for each use, which works because add() changes a copy and not the part it is given.
 */
#include "toys/tactile/SpinnerLook.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/UiStyle.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace toys::tactile::look {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

mat4 at(vec3 position, vec3 eulerDegrees, vec3 scale) {
    return trs(position, quatFromEuler(eulerDegrees), scale);
}

void add(Mesh& into, const Mesh& part, const mat4& place) {
    Mesh copy(part);
    // The inverse transpose keeps normals perpendicular to the surface when the scale is uneven,
    // as with the flat caps below. Its result is not unit length, hence the normalize in the loop.
    // A zero scale on any axis has no inverse, so the placement must not flatten a part
    // completely.
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(place));
    for (vec3& p : copy.positions)
        p = vec3(place * vec4(p, 1.f));
    for (vec3& v : copy.normals)
        v = glm::normalize(n * v);
    into.append(copy);
}

const std::vector<SpinnerStyle>& spinnerStyles() {
    static const std::vector<SpinnerStyle> styles = {
        {palette::kPink, palette::kSky, hex(0xE9ECF5), 0.5f, 0.9f, 0.56f, 0.26f},
        {palette::kSky, palette::kButter, hex(0xF2F4FA), 0.52f, 0.86f, 0.6f, 0.28f},
        {palette::kMint, palette::kPink, hex(0xFFD36B), 0.46f, 0.95f, 0.5f, 0.24f},
        {palette::kLavender, palette::kMint, hex(0xE9ECF5), 0.56f, 0.8f, 0.64f, 0.3f},
        {palette::kApricot, palette::kLavender, hex(0xF5C9A8), 0.48f, 0.92f, 0.54f, 0.26f},
    };
    return styles;
}

namespace {

// The outline of three lobes round a hub: a soft maximum of the circles' reach along each ray, so
// the waists between the lobes come out as smooth fillets.
std::vector<vec2> threeLobeOutline(const SpinnerStyle& s) {
    constexpr int kPoints = 120;
    // Higher values hug the circles more closely and sharpen the waists. With four circles the
    // soft maximum exceeds the true one by at most ln(4) / 9, about 0.15.
    constexpr float kSharp = 9.f;
    std::vector<vec2> outline;
    outline.reserve(kPoints);
    struct Circle {
        vec2 c;
        float r;
    };
    std::vector<Circle> circles = {{vec2(0.f), s.hubRadius}};
    for (int k = 0; k < 3; ++k) {
        // The lobes stand at 90, 210 and 330 degrees, so the first points straight up.
        // spinnerModel() repeats this formula for the bearings, and the two must stay in step.
        const float a = (90.f + 120.f * k) * kDeg2Rad;
        circles.push_back({vec2(std::cos(a), std::sin(a)) * s.lobeDistance, s.lobeRadius + 0.08f});
    }
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / kPoints;
        const vec2 u(std::cos(a), std::sin(a));
        float sum = 0.f;
        for (const Circle& c : circles) {
            const float along = glm::dot(u, c.c);
            // Squared radius minus the squared distance from the circle's centre to the ray;
            // negative means that the line misses the circle. For the first style, a lobe of
            // radius 0.58 at distance 0.9 seen head on gives 0.3364, so the reach is 0.9 + 0.58 =
            // 1.48.
            const float d2 = c.r * c.r - (glm::dot(c.c, c.c) - along * along);
            const float reach = d2 >= 0.f ? along + std::sqrt(d2) : 0.f;
            sum += std::exp(kSharp * reach);
        }
        // The logarithm undoes the exponentials, so the longest reach dominates. Straight up in
        // the first style the lobe's 1.48 outweighs the hub's 0.56 so heavily that the outline
        // stays at about 1.48.
        outline.push_back(u * (std::log(sum) / kSharp));
    }
    return outline;
}

// A ball bearing seen from the front: outer race, a ring of balls, inner race and a coloured cap.
void bearing(Mesh& metal, Mesh& caps, vec2 c, float radius, float z, bool hub) {
    static const auto race = primitives::torus(1.f, 0.09f, 36, 8);
    static const auto ball = primitives::sphere(1.f, 8, 5);
    static const auto cap = primitives::cylinder(1.f, 1.f, 36);
    // The torus lies flat around y, and a quarter turn about x makes it face along z. Scaling
    // happens before the turn, so for the cylinders below the y scale becomes the thickness along
    // z.
    add(metal, *race, at(vec3(c, z), vec3(90.f, 0.f, 0.f), vec3(radius, radius, radius)));
    // The hub has no balls because its cap, at 0.86 of the radius, would cover the ring they run
    // on at 0.72.
    const int balls = hub ? 0 : 9;
    for (int i = 0; i < balls; ++i) {
        const float a = 2.f * kPi * i / balls;
        add(metal, *ball,
            at(vec3(c + vec2(std::cos(a), std::sin(a)) * radius * 0.72f, z + 0.01f), vec3(0.f),
               vec3(radius * 0.12f)));
    }
    const float capR = hub ? radius * 0.86f : radius * 0.5f;
    // The hub's cap takes the coloured material, while a lobe's smaller cap stays metal and serves
    // as the base for the coloured weight that spinnerModel() adds.
    add(hub ? caps : metal, *cap,
        at(vec3(c, z + 0.02f), vec3(90.f, 0.f, 0.f), vec3(capR, hub ? 0.12f : 0.06f, capR)));
    if (hub)
        add(metal, *race, at(vec3(c, z + 0.09f), vec3(90.f, 0.f, 0.f), vec3(capR * 0.55f)));
}

} // namespace

SceneObject& spinnerModel(SceneObject& parent, const std::string& name, const SpinnerStyle& style) {
    SceneObject& model = parent.spawnChild(name);
    const float front = style.thickness * 0.5f;

    SceneObject& body = model.spawnChild("Body");
    // Extruded along z; its front face is at +z after this turn.
    body.add<MeshRenderer>().set(primitives::extrude(threeLobeOutline(style), style.thickness, 40.f),
                                 kit::glossy(style.body));

    // Two meshes collect the parts by material, so three lobes and both hub faces end up as just
    // two objects.
    auto metal = std::make_shared<Mesh>();
    auto caps = std::make_shared<Mesh>();
    for (int k = 0; k < 3; ++k) {
        const float a = (90.f + 120.f * k) * kDeg2Rad;
        const vec2 c = vec2(std::cos(a), std::sin(a)) * style.lobeDistance;
        bearing(*metal, *caps, c, style.lobeRadius * 0.78f, front, false);
        // A coloured weight sits in every lobe's race, on both faces.
        static const auto weight = primitives::cylinder(1.f, 1.f, 28);
        const float w = style.lobeRadius * 0.34f;
        add(*caps, *weight, at(vec3(c, front + 0.03f), vec3(90.f, 0.f, 0.f), vec3(w, 0.05f, w)));
        add(*caps, *weight, at(vec3(c, -front - 0.03f), vec3(90.f, 0.f, 0.f), vec3(w, 0.05f, w)));
    }
    bearing(*metal, *caps, vec2(0.f), style.hubRadius * 0.62f, front, true);
    bearing(*metal, *caps, vec2(0.f), style.hubRadius * 0.62f, -front, true);

    kit::spawnMesh(model, "Bearings", metal, kit::chrome(style.metal));
    kit::spawnMesh(model, "Caps", caps, kit::glossy(style.caps));
    // The disc has to clear the hub ring, which is centred 0.09 in front of the face. For the
    // first style the disc gets radius 1.46 and lies at z 0.13 + 0.14 = 0.27.
    blurDisc(model, style.lobeDistance + style.lobeRadius + 0.06f, style.body, front + 0.14f);
    return model;
}

SceneObject& blurDisc(SceneObject& parent, float radius, vec4 color, float z) {
    // One unit-radius disc is built on the first call and shared by later ones; the local scale
    // sets the radius and leaves z at 1, so the thickness stays the same.
    static const auto disc = [] {
        auto m = std::make_shared<Mesh>();
        add(*m, *primitives::cylinder(1.f, 0.01f, 48), at(vec3(0.f), vec3(90.f, 0.f, 0.f)));
        return m;
    }();
    SceneObject& blur = parent.spawnChild("Blur");
    blur.transform().setLocalPosition({0.f, 0.f, z});
    blur.transform().setLocalScale(vec3(radius, radius, 1.f));
    // The disc is hidden twice over, by zero alpha and by the disabled renderer. Whoever shows it
    // must enable the renderer and raise the alpha.
    auto material = kit::glossy(vec4(vec3(color), 0.f));
    material->blend = BlendMode::Transparent;
    MeshRenderer& r = blur.add<MeshRenderer>().set(disc, material);
    r.castShadows = false;
    r.setEnabled(false);
    return blur;
}

std::shared_ptr<Mesh> numeral(int digit, float height, float depth) {
    // Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Bars are placed from the centre: w is the spacing of the side bars, t the bar thickness and
    // h half the height. A height of 0.4 gives w 0.224, t 0.068 and h 0.2.
    const float w = height * 0.56f, t = height * 0.17f, h = height * 0.5f;
    const struct {
        vec2 at;
        bool vertical;
    } bars[7] = {{{0.f, h}, false},  {{w * 0.5f, h * 0.5f}, true},   {{w * 0.5f, -h * 0.5f}, true},
                 {{0.f, -h}, false}, {{-w * 0.5f, -h * 0.5f}, true}, {{-w * 0.5f, h * 0.5f}, true},
                 {{0.f, 0.f}, false}};
    static const auto bar = primitives::roundedBox(vec3(1.f), 0.35f, 1);
    auto mesh = std::make_shared<Mesh>();
    // The double modulo wraps any digit into 0..9, negative ones included: 12 becomes 2, and -1
    // becomes 9, where a single modulo would index before the table.
    const unsigned char on = kSegments[((digit % 10) + 10) % 10];
    for (int s = 0; s < 7; ++s) {
        if (!(on & (1u << s)))
            continue;
        // Bars are shortened by 0.4 of their thickness so that they only partly overlap at the
        // corners. At height 0.4 an upright bar is 0.2 - 0.027 = 0.173 long.
        const vec3 size = bars[s].vertical ? vec3(t, h - t * 0.4f, depth) : vec3(w - t * 0.4f, t, depth);
        add(*mesh, *bar, at(vec3(bars[s].at, 0.f), vec3(0.f), size));
    }
    return mesh;
}

} // namespace toys::tactile::look
