// The balloon toys' procedural look: latex balloons (lathed, with inflation morph targets), knots and
// strings, the hand pump whose handle travel is a morph target, hoses, and the six balloon colours.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <vector>

namespace toys::tactile {

inline constexpr int kBalloonShapes = 6;
// A shape value (inflation, handle travel) at which its morph target is fully applied.
inline constexpr float kFullShape = 70.f;

// The morph weight for a shape value: 0 at 0, 1 at kFullShape; never negative, so a leak that
// overshoots zero cannot turn the balloon inside out.
[[nodiscard]] float shapeWeight(float value);

// The six balloon colours of the pump's cycle, in order (LOOK's toy pastels).
[[nodiscard]] const std::array<zen::vec4, kBalloonShapes>& balloonColours();

// Glossy latex: a gentle, fairly tight highlight and a faint rim.
[[nodiscard]] std::shared_ptr<zen::Material> latexMaterial(zen::vec4 colour);

// The outline (radius, y) of balloon shape `shape` when full, neck at y = 0, listed bottom to top.
[[nodiscard]] std::vector<zen::vec2> balloonOutline(int shape);
// The same outline let down: a small limp sack on the same neck.
[[nodiscard]] std::vector<zen::vec2> emptyBalloonOutline();

// The balloon on the pump: the base is the empty balloon, morph target i inflates it to shape i.
[[nodiscard]] std::shared_ptr<zen::Mesh> inflatableBalloonMesh(int segments = 24);
// A full balloon of `shape`, its neck at the origin.
[[nodiscard]] std::shared_ptr<zen::Mesh> balloonMesh(int shape, int segments = 24);
// A full balloon of `shape` with its knot tied on, in one mesh (one draw).
[[nodiscard]] std::shared_ptr<zen::Mesh> tiedBalloonMesh(int shape, int segments = 24);
// The tied knot under a neck, top at the origin.
[[nodiscard]] std::shared_ptr<zen::Mesh> balloonKnotMesh();
// A thin string hanging from the origin with a soft curl, `length` long.
[[nodiscard]] std::shared_ptr<zen::Mesh> balloonStringMesh(float length);
// A round tube swept along `path` (at least two points).
[[nodiscard]] std::shared_ptr<zen::Mesh> balloonTubeMesh(const std::vector<zen::vec3>& path, float radius,
                                                         int sides = 10);

// The wall's five print styles: plain, stripes, polka dots, marbled and rainbow bands. Texture
// `set` (1..5) for the balloons of colour `colour` (an index into balloonColours()).
inline constexpr int kBalloonPrints = 5;
[[nodiscard]] std::shared_ptr<zen::Texture> balloonPrint(int set, int colour);

// A smooth curve through `knots` (Catmull-Rom), `steps` points per span, for hoses and strings.
[[nodiscard]] std::vector<zen::vec3> balloonSmoothPath(const std::vector<zen::vec3>& knots, int steps = 8);

// The hand pump: the barrel, standing on the origin, with the rod and T-handle above it. Vertex
// colours paint the parts; morph target 0 pushes the rod and handle down by kPumpTravel.
inline constexpr float kPumpBarrelHeight = 2.6f;
inline constexpr float kPumpBarrelRadius = 0.44f;
inline constexpr float kPumpTravel = 1.15f;
[[nodiscard]] std::shared_ptr<zen::Mesh> pumpMesh();

} // namespace toys::tactile
