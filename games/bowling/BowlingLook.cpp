/*
 * Builds the lane's meshes and materials in code and works out where the pins stand. The drawn pin
 * and its collision hull come from one outline of radius and height points, centred and turned
 * round the vertical axis, so a change to the outline alters both. Pin, band and ball meshes are
 * made once and shared by their callers; arrows and hull points are built on each call.
 */
#include "games/bowling/BowlingLook.h"

#include "engine/render/Primitives.h"
#include "shell/kit/Palette.h"

#include <vector>

namespace games::bowling::look {

namespace {
// Radius by height of a regulation pin, bottom to top (metres).
const std::vector<zen::vec2>& pinOutline() {
    static const std::vector<zen::vec2> outline = {
        {0.f, 0.f},       {0.026f, 0.f},     {0.041f, 0.02f},  {0.054f, 0.06f},  {0.0605f, 0.114f},
        {0.057f, 0.16f},  {0.045f, 0.205f},  {0.031f, 0.245f}, {0.024f, 0.262f}, {0.0235f, 0.282f},
        {0.028f, 0.312f}, {0.0315f, 0.338f}, {0.029f, 0.36f},  {0.019f, 0.375f}, {0.f, kPinHeight}};
    return outline;
}
} // namespace

std::shared_ptr<zen::Mesh> pinMesh() {
    static std::shared_ptr<zen::Mesh> mesh = [] {
        std::vector<zen::vec2> centred;
        // The outline runs from 0 to 0.381, so the shift makes it span -0.1905 to 0.1905.
        for (zen::vec2 p : pinOutline())
            centred.push_back({p.x, p.y - kPinHeight * 0.5f});
        return zen::primitives::lathe(centred, 20, 50.f);
    }();
    return mesh;
}

std::vector<zen::vec3> pinHullPoints() {
    std::vector<zen::vec2> centred;
    for (zen::vec2 p : pinOutline())
        centred.push_back({p.x, p.y - kPinHeight * 0.5f});
    return zen::primitives::lathe(centred, 10, 50.f)->positions;
}

std::shared_ptr<zen::Mesh> pinBandMesh() {
    static std::shared_ptr<zen::Mesh> mesh = [] {
        // Heights are taken on the outline and centred like the pin, giving 0.0715 to 0.0995. The
        // radii stay just outside the neck's, 0.0262 against 0.024 at the lower edge, or the band
        // would be hidden inside the pin.
        const float y0 = 0.262f - kPinHeight * 0.5f, y1 = 0.29f - kPinHeight * 0.5f;
        return zen::primitives::lathe({{0.f, y0}, {0.0262f, y0}, {0.0252f, y1}, {0.f, y1}}, 20, 50.f);
    }();
    return mesh;
}

std::shared_ptr<zen::Mesh> ballMesh() {
    static std::shared_ptr<zen::Mesh> mesh = zen::primitives::sphere(kBallRadius, 28, 18);
    return mesh;
}

std::shared_ptr<zen::Mesh> arrowMesh(float length, float width) {
    const std::vector<zen::vec2> outline = {
        {-width * 0.2f, -length * 0.5f}, {width * 0.2f, -length * 0.5f}, {width * 0.2f, length * 0.1f},
        {width * 0.5f, length * 0.1f},   {0.f, length * 0.5f},           {-width * 0.5f, length * 0.1f},
        {-width * 0.2f, length * 0.1f}};
    return zen::primitives::extrude(outline, 0.006f, 30.f);
}

// The alley's own finishes: an oiled lane shines, lacquered pins and balls shine harder than the
// toys' glossy parts, and the boards round the lane stay dull.
constexpr kit::Finish kOiledWood{.smoothness = 0.7f, .specular = 0.35f};
constexpr kit::Finish kLacquer{.smoothness = 0.85f, .specular = 0.6f};
constexpr kit::Finish kDull{.smoothness = 0.3f, .specular = 0.1f};

std::shared_ptr<zen::Material> wood(zen::vec4 color) {
    return kit::silicone(color, kOiledWood);
}

std::shared_ptr<zen::Material> glossy(zen::vec4 color) {
    return kit::silicone(color, kLacquer);
}

std::shared_ptr<zen::Material> matte(zen::vec4 color) {
    return kit::silicone(color, kDull);
}

zen::vec3 pinSpot(int index) {
    // Rows of 1, 2, 3 and 4 pins, each row a row-depth further from the bowler.
    int row = 0, first = 0;
    // Passes whole rows until index falls inside one. Index 5 passes the rows of 1 and 2, leaving
    // row 2, first 3 and k 2, so x is (2 - 1) * 0.305 = 0.305 and z is 17.4 + 2 * 0.264 = 17.928.
    while (index >= first + row + 1) {
        first += row + 1;
        ++row;
    }
    const int k = index - first;
    const float x = (static_cast<float>(k) - static_cast<float>(row) * 0.5f) * kPinSpacing;
    return {x, 0.f, kHeadPinZ + static_cast<float>(row) * kRowDepth};
}

} // namespace games::bowling::look
