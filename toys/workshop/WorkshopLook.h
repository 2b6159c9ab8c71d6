// The workshop toys' procedural look: brushed steel and brass, wood with its grain, woven fabric,
// and the screw, nut, bolt and screwdriver meshes they are built from.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace zen {
class SceneObject;
}

namespace toys::workshop::look {

// Metals: a tight bright highlight.
[[nodiscard]] std::shared_ptr<zen::Material> steel();
[[nodiscard]] std::shared_ptr<zen::Material> brass();
// Wood with rings and fine grain along u; `tint` shades the light wood.
[[nodiscard]] std::shared_ptr<zen::Material> wood(zen::vec4 tint, uint32_t seed,
                                                  zen::vec2 tiling = zen::vec2(1.f));
// A woven fabric of `color`, the weave repeated `tiling` times across the uvs.
[[nodiscard]] std::shared_ptr<zen::Material> fabric(zen::vec4 color, float tiling);

// A pan-head cross screw along z: the head's underside at z = 0, its top at -headHeight, the threaded
// shank to +length. The cross is darkened in the vertex colours.
[[nodiscard]] std::shared_ptr<zen::Mesh> screw(float length, float headRadius, float headHeight);
// A hex nut about y, `height` tall, with a threaded hole of `hole` radius.
[[nodiscard]] std::shared_ptr<zen::Mesh> nut(float across, float height, float hole);
// A hex-headed bolt about y: the head at the bottom (y = 0 .. headHeight), the thread up to length.
[[nodiscard]] std::shared_ptr<zen::Mesh> bolt(float length, float radius, float headAcross, float headHeight);
// A screwdriver along z with its cross tip at the origin and the handle towards -z: the metal part
// (shaft and tip) and the grip.
[[nodiscard]] std::shared_ptr<zen::Mesh> driverShaft(float length);
[[nodiscard]] std::shared_ptr<zen::Mesh> driverGrip(float shaftLength);

// A white card with one caption line, `bottom` pixels above the screen's foot (above the banner).
zen::SceneObject& hintCard(zen::SceneObject& parent, const char* text, float bottom = 150.f);

// Turns a mesh built about y so that +y points along -z (lathes stood up to face the camera).
void yToMinusZ(zen::Mesh& mesh);

} // namespace toys::workshop::look
