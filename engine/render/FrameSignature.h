// FrameSignature: a 64-bit digest of everything a frame of only 2D overlays puts on the screen, so a
// frame that would repeat the last one can be left undrawn (a still menu costs no rasterising).
#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderOutput.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace zen {

// Covers the output rectangle, the logical size, every list's vertices, indices and commands, and
// each texture by identity and version. Equal digests: the same picture.
[[nodiscard]] uint64_t overlaySignature(const std::vector<const DrawList2D*>& lists,
                                        const RenderOutput& output, glm::ivec2 logical);

} // namespace zen
