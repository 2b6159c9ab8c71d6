/*
 * Turns rounded rectangles, shadows and laid-out text into vertices and indices appended to one
 * draw list. Shapes and shadows start as an outline, which is cut to the fill or paired with a
 * hole and then handed to polygon for the triangles and the soft fringe. begin opens or reuses a
 * draw command before any index is added, and its caller must set the index count afterwards,
 * because the next begin reads that count to decide whether it can batch. The y axis points up,
 * and the scratch vectors are overwritten from shape to shape.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zen {

UiRect UiRect::intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    // Rectangles that do not meet give an empty one instead of an inverted one: 0..10 with 20..30
    // yields min 20 and max 10, and max is raised to 20.
    r.max = glm::max(r.max, r.min);
    return r;
}

std::vector<vec2> roundedRectOutline(const UiRect& r, float radius) {
    std::vector<vec2> out;
    roundedRectOutline(r, radius, out);
    return out;
}

int roundedRectSegments(float radius) {
    // About one step more for each 2.5 pixels of radius: 24 gives 9 + 2 = 11 steps, and from 35 up
    // the limit of 16 holds.
    return std::clamp(static_cast<int>(radius / 2.5f) + 2, 2, 16);
}

void roundedRectOutline(const UiRect& r, float radius, std::vector<vec2>& out, int segments) {
    out.clear();
    vec2 s = r.size();
    radius = std::clamp(radius, 0.f, std::min(s.x, s.y) * 0.5f);
    // Too small a radius to see gives four plain corners whatever `segments` asks for, so callers
    // that pair two outlines must compare their sizes.
    if (radius < 0.5f) {
        out.insert(out.end(), {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}});
        return;
    }
    if (segments <= 0)
        segments = roundedRectSegments(radius);
    const vec2 centres[4] = {{r.min.x + radius, r.min.y + radius},
                             {r.max.x - radius, r.min.y + radius},
                             {r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius}};
    // Every shape of every frame walks these arcs: the quarter circle per step count is made once.
    static const auto kArcs = [] {
        // Row n holds the n + 1 points of a quarter circle cut into n steps; row 0 stays unused so
        // that the step count is the index.
        std::array<std::array<vec2, 17>, 17> arcs{};
        for (int n = 1; n <= 16; ++n)
            for (int i = 0; i <= n; ++i) {
                const float a = (kPi * 0.5f) * static_cast<float>(i) / n;
                arcs[n][i] = vec2(std::cos(a), std::sin(a));
            }
        return arcs;
    }();
    segments = std::min(segments, 16);
    const std::array<vec2, 17>& arc = kArcs[segments];
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segments; ++i) {
            // Corner c starts at pi + c * pi/2: the quarter's (cos, sin) turned c quarters further.
            const vec2 u = arc[i];
            // Both ends of each arc are written, so the outline has 4 * (segments + 1) points.
            // When the radius is half a side, neighbouring arcs meet and leave two equal points,
            // which polygon allows for.
            const vec2 d = c == 0 ? vec2(-u.x, -u.y) : c == 1 ? vec2(u.y, -u.x) : c == 2 ? u : vec2(-u.y, u.x);
            out.push_back(centres[c] + radius * d);
        }
}

void UiPainter::pushClip(const UiRect& r) {
    // Cutting with the clip below means a nested clip can only shrink the visible area.
    clips_.push_back(clips_.empty() ? r : clips_.back().intersect(r));
}
void UiPainter::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
}
UiRect UiPainter::clip() const {
    // Without a clip this is a rectangle far larger than a screen, so callers need no special
    // case.
    return clips_.empty() ? UiRect{vec2(-1e9f), vec2(1e9f)} : clips_.back();
}

void UiPainter::begin(const Texture2DData* texture) {
    UiRect c = clip();
    vec4 clip4(c.min.x, c.min.y, c.max.x, c.max.y);
    if (!out_.commands.empty()) {
        DrawCommand2D& last = out_.commands.back();
        // Reuse also needs the last command's indices to end exactly where the list ends, since a
        // command covers a single unbroken run.
        if (last.texture == texture && last.clip == clip4 &&
            last.indexOffset + last.indexCount == out_.indices.size())
            return;
    }
    DrawCommand2D cmd;
    cmd.texture = texture;
    cmd.indexOffset = static_cast<uint32_t>(out_.indices.size());
    cmd.clip = clip4;
    out_.commands.push_back(cmd);
}

vec4 UiPainter::colorAt(const ShapeStyle& s, const UiRect& r, vec2 p, float alpha) const {
    vec4 c = s.color;
    if (s.gradient) {
        float h = r.size().y;
        // t is 0 at the bottom and 1 at the top: a point 10 above the bottom of a rectangle 40
        // high takes a quarter of colorTop. Fringe points lie outside the rectangle, hence the
        // clamp.
        float t = h > 0.f ? clamp01((p.y - r.min.y) / h) : 0.f;
        c = glm::mix(s.color, s.colorTop, t);
    }
    c.a *= alpha;
    return c;
}

void UiPainter::polygon(const std::vector<Point>& loop, vec2 centre, const ShapeStyle& style,
                        const UiRect& r, const std::vector<vec2>* hole) {
    const size_t n = loop.size();
    if (n < 3)
        return;
    // Band triangles join loop point i to hole point i, so a hole of another size is dropped and
    // the shape is filled whole.
    if (hole && hole->size() != n)
        hole = nullptr;
    // Twice the signed area: positive for a counter-clockwise loop, negative for a clockwise one
    // such as a clockwise radial fill, and near zero for a loop with nothing to fill.
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        vec2 a = loop[i].p, b = loop[(i + 1) % n].p;
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) < 1e-6f)
        return;
    const float side = area > 0.f ? 1.f : -1.f; // outward normals for either winding

    std::vector<vec2>& normals = normals_;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        vec2 d = loop[(i + 1) % n].p - loop[i].p;
        float len = glm::length(d);
        // Equal neighbouring points have no direction, so their edge gets a zero normal, and the
        // points at its ends follow their other edge alone.
        normals[i] = len > 1e-6f ? side * vec2(d.y, -d.x) / len : vec2(0.f);
    }
    vec2 sz = r.size();
    // The fringe reaches this far to each side of the edge. A quarter of the shorter side is the
    // limit, so that fringes from opposite sides leave a solid core between them.
    float half = std::min(style.feather * 0.5f, std::max(0.f, std::min(sz.x, sz.y) * 0.25f));

    begin(style.texture);
    DrawCommand2D& cmd = out_.commands.back();
    auto base = static_cast<uint32_t>(out_.vertices.size());
    vec2 uvScale(style.uvRect.z - style.uvRect.x, style.uvRect.w - style.uvRect.y);
    auto uvOf = [&](vec2 p) {
        vec2 t = (p - r.min) / glm::max(sz, vec2(1e-6f));
        return vec2(style.uvRect.x, style.uvRect.y) + t * uvScale;
    };
    auto emit = [&](vec2 p, float alpha) {
        out_.vertices.push_back({p, uvOf(p), colorAt(style, r, p, alpha)});
    };

    // Vertices go in as the centre, then an inner and an outer one for each loop point, then the
    // hole. The index sums below depend on this order, and the centre is counted even when a hole
    // leaves it unused.
    emit(centre, 1.f);
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n;
        vec2 n1 = loop[prev].feather ? normals[prev] : vec2(0.f);
        vec2 n2 = loop[i].feather ? normals[i] : vec2(0.f);
        vec2 off = n1 + n2;
        if (glm::dot(off, off) > 1e-8f && glm::dot(n1, n1) > 0.f && glm::dot(n2, n2) > 0.f) {
            // Dividing by the cosine moves both edges out by a full unit: at a square corner with
            // normals (-1, 0) and (0, -1) the offset becomes (-1, -1). The floor of 0.25 limits it
            // to four units.
            vec2 m = glm::normalize(off);
            float d = std::max(glm::dot(m, n2), 0.25f); // a miter, kept short at sharp corners
            off = m / d;
        }
        emit(loop[i].p - off * half, 1.f);
        emit(loop[i].p + off * half, 0.f);
    }
    const auto holeBase = static_cast<uint32_t>(out_.vertices.size());
    if (hole)
        for (vec2 p : *hole)
            emit(p, 1.f);
    auto& idx = out_.indices;
    for (size_t i = 0; i < n; ++i) {
        uint32_t in0 = base + 1 + 2 * static_cast<uint32_t>(i);
        uint32_t in1 = base + 1 + 2 * static_cast<uint32_t>((i + 1) % n);
        if (hole) {
            const uint32_t h0 = holeBase + static_cast<uint32_t>(i), h1 = holeBase + static_cast<uint32_t>((i + 1) % n);
            for (uint32_t k : {in0, in1, h1, in0, h1, h0})
                idx.push_back(k);
        } else {
            for (uint32_t k : {base, in0, in1})
                idx.push_back(k);
        }
        // The fringe is a quad from the inner pair, at full alpha, to the outer pair, at alpha 0;
        // each outer vertex directly follows its inner one.
        if (loop[i].feather && half > 0.f)
            for (uint32_t k : {in0, in1, in1 + 1, in0, in1 + 1, in0 + 1})
                idx.push_back(k);
    }
    // Counted from the command's own offset, so shapes batched into it earlier stay included.
    cmd.indexCount = static_cast<uint32_t>(idx.size()) - cmd.indexOffset;
}

namespace {
// Keeps the part of a loop where dot(p, axis) <= limit; the cut edge is soft as well.
void clipHalfPlane(const std::vector<vec2>& loop, vec2 axis, float limit, std::vector<vec2>& out) {
    out.clear();
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        vec2 a = loop[i], b = loop[(i + 1) % n];
        float da = glm::dot(a, axis) - limit, db = glm::dot(b, axis) - limit;
        if (da <= 0.f)
            out.push_back(a);
        // Strict signs on both sides keep a point lying on the limit from being added twice. With
        // da = -3 and db = 1 the cut falls at 0.75 of the way from a to b.
        if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Where the ray from `c` (inside the convex loop) along `dir` leaves the loop.
vec2 rayExit(const std::vector<vec2>& loop, vec2 c, vec2 dir) {
    float best = 0.f;
    for (size_t i = 0; i < loop.size(); ++i) {
        vec2 a = loop[i] - c, e = loop[(i + 1) % loop.size()] - loop[i];
        float den = dir.x * e.y - dir.y * e.x;
        // Edges parallel to the ray, and those of no length, have no single crossing.
        if (std::abs(den) < 1e-9f)
            continue;
        float t = (a.x * e.y - a.y * e.x) / den;
        float u = (a.x * dir.y - a.y * dir.x) / den;
        // The small slack on u keeps a ray through a corner from slipping between two edges by
        // rounding. If nothing is hit, best stays 0 and the result is `c` itself.
        if (t > 0.f && u >= -1e-4f && u <= 1.f + 1e-4f)
            best = std::max(best, t);
    }
    return c + dir * best;
}
} // namespace

void UiPainter::shape(const UiRect& r, const ShapeStyle& style) {
    vec2 sz = r.size();
    if (sz.x <= 0.f || sz.y <= 0.f || (style.color.a <= 0.f && (!style.gradient || style.colorTop.a <= 0.f)))
        return;
    std::vector<vec2>& outline = outline_;
    roundedRectOutline(r, style.radius, outline);
    const FillSpec& f = style.fill;
    // An amount that is NaN or infinite counts as 0, so a filled shape draws nothing instead of
    // sending bad coordinates on.
    float amount = std::isfinite(f.amount) ? clamp01(f.amount) : 0.f;
    if (f.method != FillMethod::None && amount <= 0.f)
        return;
    std::vector<Point>& loop = loop_;
    loop.clear();
    vec2 centre = r.center();

    if (f.method == FillMethod::Horizontal || f.method == FillMethod::Vertical) {
        bool horizontal = f.method == FillMethod::Horizontal;
        float extent = horizontal ? sz.x : sz.y;
        vec2 axis = horizontal ? vec2(1.f, 0.f) : vec2(0.f, 1.f);
        // Negating both axis and limit keeps the far side. For x from 100 to 300 and an amount of
        // 0.25, origin 1 keeps x >= 250 and the other case x <= 150.
        if (f.origin == 1) // filling from the right or the top
            clipHalfPlane(outline, -axis, -(glm::dot(r.max, axis) - amount * extent), clipped_);
        else
            clipHalfPlane(outline, axis, glm::dot(r.min, axis) + amount * extent, clipped_);
        if (clipped_.size() < 3)
            return;
        // The rectangle's centre may lie in the part cut away, so the fan starts from the average
        // of the kept points, which is inside because the part is convex.
        centre = vec2(0.f);
        for (vec2 p : clipped_)
            centre += p;
        centre /= static_cast<float>(clipped_.size());
        for (vec2 p : clipped_)
            loop.push_back({p, true});
    } else if (f.method == FillMethod::Radial360 && amount < 1.f) {
        static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
        float start = kStart[std::clamp(f.origin, 0, 3)];
        float sweep = amount * 360.f;
        float dirSign = f.clockwise ? -1.f : 1.f;
        auto along = [&](float deg) {
            float a = (start + dirSign * deg) * kDeg2Rad;
            return vec2(std::cos(a), std::sin(a));
        };
        auto& inside = arc_;
        inside.clear();
        for (vec2 p : outline) {
            vec2 d = p - centre;
            float deg = std::atan2(d.y, d.x) * kRad2Deg;
            // Degrees from the start in the fill direction; adding 720 keeps fmod's input
            // positive. From the top (90), clockwise, a point at 0 degrees gives 90 + 720 = 810,
            // so 90.
            float rel = std::fmod(dirSign * (deg - start) + 720.f, 360.f);
            if (rel > 0.f && rel < sweep)
                inside.push_back({rel, p});
        }
        // The outline begins at the bottom-left corner wherever the fill starts, and a clockwise
        // fill meets it backwards, so the points must be put in sweep order.
        std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
        loop.push_back({centre, true});
        loop.push_back({rayExit(outline, centre, along(0.f)), true});
        for (auto& [rel, p] : inside)
            loop.push_back({p, true});
        loop.push_back({rayExit(outline, centre, along(sweep)), true});
    } else {
        for (vec2 p : outline)
            loop.push_back({p, true});
    }
    // The whole rectangle is passed even for a partial fill, so a gradient or texture is uncovered
    // in place and not squeezed into the visible part.
    polygon(loop, centre, style, r);
}

void UiPainter::shadow(const UiRect& r, float radius, vec2 offset, float blur, vec4 color, bool underOpaque) {
    ShapeStyle s;
    s.color = color;
    s.feather = blur;
    UiRect shifted{r.min + offset, r.max + offset};
    // The ramp is centred on the edge, so grow by half the blur to start fading at the edge.
    s.radius = radius + blur * 0.25f;
    // With a blur of 12 on a large panel the outline moves out by 3 and the ramp reaches 6 to each
    // side, so the fade runs from 3 inside the shifted rectangle to 9 outside it.
    shifted.min -= vec2(blur * 0.25f);
    shifted.max += vec2(blur * 0.25f);
    const vec2 sz = shifted.size();
    if (!underOpaque || sz.x <= 0.f || sz.y <= 0.f || color.a <= 0.f) {
        shape(shifted, s);
        return;
    }
    // Under an opaque shape only the rim shows: the shadow is a band around a hole that lies inside
    // both its solid core and the shape, which saves blending a whole panel's worth of pixels.
    std::vector<vec2>& outline = outline_;
    roundedRectOutline(shifted, s.radius, outline);
    // This must match polygon's own fringe limit, or the core would not end where the ramp begins.
    const float half = std::min(blur * 0.5f, std::min(sz.x, sz.y) * 0.25f);
    const UiRect core{shifted.min + vec2(half), shifted.max - vec2(half)};
    const UiRect holeRect = core.intersect(r);
    // One more pixel keeps the hole's edge behind the covering shape and away from its soft rim. A
    // small overlap can turn this rectangle inside out, which the size test below catches.
    const UiRect inset{holeRect.min + vec2(1.f), holeRect.max - vec2(1.f)};
    const float clampedRadius = std::clamp(s.radius, 0.f, std::min(sz.x, sz.y) * 0.5f);
    // Corners rounder than the blur keep the core's corners arcs; sharper ones fold it, so those
    // shadows are drawn whole.
    if (clampedRadius < half || inset.size().x < 2.f || inset.size().y < 2.f) {
        shape(shifted, s);
        return;
    }
    // Rounded at least a little, so the hole has as many points as the outline to pair them with.
    roundedRectOutline(inset, std::max({radius, clampedRadius - half, 1.f}), clipped_,
                       roundedRectSegments(clampedRadius));
    if (clipped_.size() != outline.size()) { // the hole's corners came out square: no band to match
        shape(shifted, s);
        return;
    }
    std::vector<Point>& loop = loop_;
    loop.clear();
    for (vec2 p : outline)
        loop.push_back({p, true});
    // The hole sits in clipped_ and the outline in loop_; polygon writes only to normals_, so
    // neither is disturbed while it is read.
    polygon(loop, shifted.center(), s, shifted, &clipped_);
}

void UiPainter::text(Font& font, const TextLayout& layout, vec2 firstBaseline,
                     const std::vector<float>& lineX, vec4 color) {
    if (color.a <= 0.f)
        return;
    begin(&font.atlas());
    auto& idx = out_.indices;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        float pen = li < lineX.size() ? lineX[li] : firstBaseline.x;
        // Later lines have a lower y, so the advance is subtracted.
        float baseline = std::round(firstBaseline.y - layout.lineAdvance * static_cast<float>(li));
        for (size_t i = line.begin; i < line.end; ++i) {
            uint32_t cp = layout.text[i];
            const GlyphInfo& g = font.glyph(cp, layout.pixelSize);
            // A glyph without width, such as a space, adds no quad but still moves the pen.
            if (g.size.x > 0.f) {
                // Only the drawn position is rounded while the pen keeps its fraction, so errors
                // do not add up: advances of 7.4 draw at 0, 7 and 15.
                vec2 p0(std::round(pen) + g.offset.x, baseline + g.offset.y);
                vec2 p1 = p0 + g.size;
                auto b = static_cast<uint32_t>(out_.vertices.size());
                out_.vertices.push_back({p0, {g.uv.x, g.uv.y}, color});
                out_.vertices.push_back({{p1.x, p0.y}, {g.uv.z, g.uv.y}, color});
                out_.vertices.push_back({p1, {g.uv.z, g.uv.w}, color});
                out_.vertices.push_back({{p0.x, p1.y}, {g.uv.x, g.uv.w}, color});
                for (uint32_t k : {b, b + 1, b + 2, b, b + 2, b + 3})
                    idx.push_back(k);
            }
            pen += g.advance;
            // Kerning needs a following glyph on the same line, so the last one gets none.
            if (i + 1 < line.end)
                pen += font.kerning(cp, layout.text[i + 1], layout.pixelSize);
        }
    }
    DrawCommand2D& cmd = out_.commands.back();
    cmd.indexCount = static_cast<uint32_t>(idx.size()) - cmd.indexOffset;
}

} // namespace zen
