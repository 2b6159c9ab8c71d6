// UiPainter: writes anti-aliased shapes, textured quads and text into a DrawList2D, batching
// consecutive shapes that share a texture and a clip rect into one draw command.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <vector>

namespace zen {

struct UiRect {
    vec2 min{0.f}, max{0.f};
    [[nodiscard]] vec2 size() const { return max - min; }
    [[nodiscard]] vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    [[nodiscard]] UiRect intersect(const UiRect& o) const;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// What part of a shape is drawn. Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
struct FillSpec {
    FillMethod method = FillMethod::None;
    float amount = 1.f;
    int origin = 0;
    bool clockwise = true;
};

struct ShapeStyle {
    vec4 color{1.f};
    vec4 colorTop{1.f}; // with gradient: the colour at the top edge, `color` at the bottom
    bool gradient = false;
    float radius = 0.f;  // corner radius in pixels
    float feather = 1.f; // width of the soft edge in pixels (1 is anti-aliasing; more is a blur)
    const Texture2DData* texture = nullptr;
    vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    FillSpec fill;
};

class UiPainter {
public:
    explicit UiPainter(DrawList2D& out) : out_(out) {}

    void pushClip(const UiRect& r);
    void popClip();
    void setClip(const UiRect& r) { clips_.assign(1, r); }
    [[nodiscard]] UiRect clip() const;

    // A rounded rectangle, optionally textured and partly filled.
    void shape(const UiRect& r, const ShapeStyle& style);
    // A soft shadow under a rounded rectangle: offset and blur in pixels. With underOpaque the
    // rectangle is drawn next, fully opaque, so the shadow leaves out what it will cover.
    void shadow(const UiRect& r, float radius, vec2 offset, float blur, vec4 color, bool underOpaque = false);
    // A rounded band `width` pixels wide just inside `r` (a focus ring), hollow in the middle.
    void ring(const UiRect& r, float radius, float width, vec4 color);
    // Laid-out text; origin is the left end of the first baseline. Glyphs snap to whole pixels.
    void text(Font& font, const TextLayout& layout, vec2 firstBaseline, const std::vector<float>& lineX,
              vec4 color);

private:
    struct Point {
        vec2 p;
        bool feather;    // the edge from this point to the next gets a soft fringe
        int corner = -1; // which rounded corner's arc the point lies on, if any
    };
    // Convex: corner arcs fan from their first point and a strip crosses the rest, so no edge runs
    // far inside the shape (`centre` covers a ring folded by a wide fringe); Fan: from the first
    // point, for loops that are only star-shaped around it.
    enum class Inside { Convex, Fan };
    // With a hole (one point per loop point) the inside is a band out from the hole instead.
    void polygon(const std::vector<Point>& loop, vec2 centre, Inside inside, const ShapeStyle& style,
                 const UiRect& r, const std::vector<vec2>* hole = nullptr);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void strip(const std::vector<uint32_t>& ring);
    [[nodiscard]] bool culled(const UiRect& r, float reach) const;
    void begin(const Texture2DData* texture);
    [[nodiscard]] vec4 colorAt(const ShapeStyle& s, const UiRect& r, vec2 p, float alpha) const;

    DrawList2D& out_;
    std::vector<UiRect> clips_;
    // Scratch space kept between shapes so a steady frame does not allocate.
    std::vector<vec2> outline_, clipped_, normals_, hole_;
    std::vector<Point> loop_, ring_, cut_;
    std::vector<uint32_t> core_;
    std::vector<std::pair<float, vec2>> arc_;
};

// The outline of a rounded rectangle, counter-clockwise from the bottom-left corner's start; each
// corner has `segments` steps (0: as many as the radius needs, roundedRectSegments), so a rounded
// outline has 4 * (segments + 1) points and a square one 4.
[[nodiscard]] std::vector<vec2> roundedRectOutline(const UiRect& r, float radius);
void roundedRectOutline(const UiRect& r, float radius, std::vector<vec2>& out, int segments = 0);
// The fewest steps per quarter circle whose chords keep within kArcTolerance of the arc.
[[nodiscard]] int roundedRectSegments(float radius);
// In logical pixels: the window may scale the logical screen up 1.5x, and a quarter of a device
// pixel is still too little to see the polygon in a curve.
inline constexpr float kArcTolerance = 0.15f;

} // namespace zen
