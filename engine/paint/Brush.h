// Brush: what one stamp of paint is. Strokes stamp it along their path every `spacing` radii.
#pragma once

#include <glm/vec4.hpp>

namespace zen {

struct Brush {
    glm::vec4 color{0.f, 0.f, 0.f, 1.f}; // sRGB, as the canvas stores it
    float radius = 8.f;                  // texels
    float hardness = 0.7f; // the fully painted core, as a fraction of the radius; the rest fades out
    float opacity = 1.f;
    float spacing = 0.25f; // between stamps, in radii (clamped so stamps always overlap)
};

} // namespace zen
