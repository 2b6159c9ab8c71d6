// The look the pop-it toys share: the one silicone dome every bubble draws, board outlines and
// plates with a rim, bubble packing, the rainbow rows, and the boards' stage over a table.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "shell/kit/Stage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zen {
class SceneObject;
} // namespace zen

namespace toys::tactile {

// Bubbles live on their own layer so a press ray meets nothing else.
inline constexpr int kBubbleLayer = 8;
inline constexpr uint32_t kBubbleMask = 1u << kBubbleLayer;
// The dome's footprint radius in mesh units; a bubble's scale sizes it.
inline constexpr float kDomeRadius = 0.5f;

// How finely a dome is made. A wrap sheet draws dozens of small domes, where triangles of a few
// pixels cost a software rasteriser more than their pixels: it takes fewer, and no base (the sheet
// under it hides that).
enum class DomeDetail { Board, Sheet };
// A silicone dome along +y (base at 0, a skirt below it so a raised bubble never shows a gap) with
// one morph target, "dimple", that sinks its cap into a hollow. Made once per detail and shared.
[[nodiscard]] std::shared_ptr<zen::Mesh> domeMesh(DomeDetail detail = DomeDetail::Board);
// A closed tube of radius `tube` along the closed outline (xy plane, at z = 0).
[[nodiscard]] std::shared_ptr<zen::Mesh> rimMesh(const std::vector<zen::vec2>& outline, float tube);

enum class BoardShape {
    Circle,
    Heart,
    Star,
    Hexagon,
    Flower,
    RoundedSquare,
    Octagon,
    Cloud,
    Cat,
    Bear,
    Bunny,
    Fish,
    Teddy
};
// The outline of a board `size` across its height, counter-clockwise, centred on the origin.
[[nodiscard]] std::vector<zen::vec2> boardOutline(BoardShape shape, float size, int points = 72);
[[nodiscard]] bool insidePolygon(const std::vector<zen::vec2>& polygon, zen::vec2 p);
// Bubble centres on a hexagonal grid `spacing` apart, each at least `margin` inside the outline,
// ordered in rows from the top, left to right. `rowOf` gets each centre's row.
[[nodiscard]] std::vector<zen::vec2> packBubbles(const std::vector<zen::vec2>& outline, float spacing,
                                                 float margin, std::vector<int>* rowOf = nullptr);
// The soft rainbow of pop-it rows: hue by row, saturation 0.6, value 0.95.
[[nodiscard]] zen::vec4 rowColor(int row, int rows, float hueShift = 0.f);
[[nodiscard]] std::shared_ptr<zen::Material> bubbleMaterial(zen::vec4 color);

// The boards' stage: the camera looking down at the table at `pitch` degrees from `at` `distance`
// away over a `top` to `bottom` sky, the key light, and a table top of colour `table`.
[[nodiscard]] kit::StageDef tableStage(zen::vec3 at, float distance, float pitch, zen::vec4 top,
                                       zen::vec4 bottom, zen::vec4 table);

} // namespace toys::tactile
