// Procedural meshes. Every shape is closed unless its name says otherwise (plane, quad, lathe of an
// open outline), centred on the origin, with unit normals, uvs and clockwise front faces.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace zen::primitives {

[[nodiscard]] std::shared_ptr<Mesh> cube(glm::vec3 size = glm::vec3(1.f));
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
[[nodiscard]] std::shared_ptr<Mesh> roundedBox(glm::vec3 size = glm::vec3(1.f), float radius = 0.15f,
                                               int segments = 4);
[[nodiscard]] std::shared_ptr<Mesh> sphere(float radius = 0.5f, int longitude = 32, int latitude = 20);
// Along y, with flat caps.
[[nodiscard]] std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.f, int segments = 32);
// Along y; `height` is the full length including both hemispheres.
[[nodiscard]] std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.f, int segments = 24,
                                            int rings = 8);
// Base at y = -height/2, apex at +height/2.
[[nodiscard]] std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.f, int segments = 32);
// In the xz plane; `radius` to the tube centre.
[[nodiscard]] std::shared_ptr<Mesh> torus(float radius = 0.5f, float tube = 0.2f, int segments = 40,
                                          int sides = 20);
// Facing +y, in the xz plane, `subdivisions` quads per side.
[[nodiscard]] std::shared_ptr<Mesh> plane(glm::vec2 size = glm::vec2(10.f), int subdivisions = 1);
// Facing -z (towards a default camera), in the xy plane.
[[nodiscard]] std::shared_ptr<Mesh> quad(glm::vec2 size = glm::vec2(1.f));
// Revolves an outline of (radius, y) points, listed bottom to top, about the y axis. The outward side
// of each outline segment is the side away from the axis as y grows. Points with radius 0 close the
// shape there. Normals are smoothed up to `smoothingAngle`.
[[nodiscard]] std::shared_ptr<Mesh> lathe(const std::vector<glm::vec2>& outline, int segments = 32,
                                          float smoothingAngle = 60.f);
// Extrudes a simple polygon in the xy plane (either winding, concave allowed) along z, centred.
[[nodiscard]] std::shared_ptr<Mesh> extrude(const std::vector<glm::vec2>& outline, float depth = 1.f,
                                            float smoothingAngle = 30.f);

// Ear-clipping triangulation of a simple polygon; indices into `polygon`, counter-clockwise triangles.
[[nodiscard]] std::vector<uint32_t> triangulate(const std::vector<glm::vec2>& polygon);

} // namespace zen::primitives
