// The procedural look of the spinner, fan and dial scenes: glossy three-lobed spinners with
// bearings, fan parts and seven-segment numerals (materials from the kit's palette).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace zen {
class SceneObject;
} // namespace zen

namespace toys::tactile::look {

// Appends `part` placed by the matrix (normals follow the rotation) to `into`.
void add(zen::Mesh& into, const zen::Mesh& part, const zen::mat4& place);
[[nodiscard]] zen::mat4 at(zen::vec3 position, zen::vec3 eulerDegrees = zen::vec3(0.f),
                           zen::vec3 scale = zen::vec3(1.f));

struct SpinnerStyle {
    zen::vec4 body, caps, metal;
    float lobeRadius = 0.5f;   // radius of each lobe around its bearing
    float lobeDistance = 0.9f; // centre to bearing
    float hubRadius = 0.55f;
    float thickness = 0.26f;
};
// The five spinners of the chooser, the first free.
[[nodiscard]] const std::vector<SpinnerStyle>& spinnerStyles();
// A spinner model under `parent` in the xy plane, its front (caps) towards local +z, with a hidden
// see-through disc "Blur" over its front for fast spins.
zen::SceneObject& spinnerModel(zen::SceneObject& parent, const std::string& name, const SpinnerStyle& style);
// A see-through disc in the xy plane (hidden) for a blur, in `color`.
zen::SceneObject& blurDisc(zen::SceneObject& parent, float radius, zen::vec4 color, float z);

// A numeral 0..9 as seven-segment bars in the xy plane, `height` tall, centred, facing -z.
[[nodiscard]] std::shared_ptr<zen::Mesh> numeral(int digit, float height, float depth);

} // namespace toys::tactile::look
