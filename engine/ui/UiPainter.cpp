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
    if (!(radius > kArcTolerance)) // also NaN
        return 2;
    // A chord of angle a lies r * (1 - cos(a / 2)) inside its arc at the middle.
    const float halfStep = std::acos(1.f - kArcTolerance / radius);
    const float steps = halfStep > 0.f ? kPi * 0.25f / halfStep : 16.f;
    return std::clamp(static_cast<int>(std::ceil(std::min(steps, 16.f) - 1e-4f)), 2, 16);
}

void roundedRectOutline(const UiRect& r, float radius, std::vector<vec2>& out, int segments) {
    out.clear();
    vec2 s = r.size();
    radius = std::clamp(radius, 0.f, std::min(s.x, s.y) * 0.5f);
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
        std::array<std::array<vec2, 17>, 17> arcs{};
        for (int n = 1; n <= 16; ++n)
            for (int i = 0; i <= n; ++i) {
                const float a = (kPi * 0.5f) * static_cast<float>(i) / n;
                // Exact ends: float cos(pi/2) is not 0, and a circle's sides of no length would
                // come out a hair long, with a normal pointing anywhere.
                arcs[n][i] = i == 0   ? vec2(1.f, 0.f)
                             : i == n ? vec2(0.f, 1.f)
                                      : vec2(std::cos(a), std::sin(a));
            }
        return arcs;
    }();
    segments = std::min(segments, 16);
    const std::array<vec2, 17>& arc = kArcs[segments];
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segments; ++i) {
            // Corner c starts at pi + c * pi/2: the quarter's (cos, sin) turned c quarters further.
            const vec2 u = arc[i];
            const vec2 d = c == 0   ? vec2(-u.x, -u.y)
                           : c == 1 ? vec2(u.y, -u.x)
                           : c == 2 ? u
                                    : vec2(-u.y, u.x);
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

bool UiPainter::culled(const UiRect& r, float reach) const {
    const UiRect c = clip();
    return r.max.x + reach < c.min.x || r.max.y + reach < c.min.y || r.min.x - reach > c.max.x ||
           r.min.y - reach > c.max.y;
}

// Every triangle goes out counter-clockwise, and one without area (a repeated or collinear point)
// not at all: it would cost the rasteriser a setup and cover nothing.
void UiPainter::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const vec2 pa = out_.vertices[a].position, pb = out_.vertices[b].position, pc = out_.vertices[c].position;
    // Float differences multiply exactly in double, so a collinear triple reads exactly zero.
    const double cross =
        (double(pb.x) - pa.x) * (double(pc.y) - pa.y) - (double(pb.y) - pa.y) * (double(pc.x) - pa.x);
    if (std::abs(cross) < 1e-6)
        return;
    if (cross < 0.0)
        std::swap(b, c);
    for (uint32_t k : {a, b, c})
        out_.indices.push_back(k);
}

// A convex ring of vertices (counter-clockwise or not) as a zig-zag strip across its longer side,
// so the inner edges are as short as the shape is narrow.
void UiPainter::strip(const std::vector<uint32_t>& ring) {
    const size_t m = ring.size();
    if (m < 3)
        return;
    vec2 lo(1e30f), hi(-1e30f);
    for (uint32_t v : ring) {
        lo = glm::min(lo, out_.vertices[v].position);
        hi = glm::max(hi, out_.vertices[v].position);
    }
    const int axis = hi.x - lo.x >= hi.y - lo.y ? 0 : 1;
    auto along = [&](size_t i) { return out_.vertices[ring[i]].position[axis]; };
    size_t first = 0, last = 0;
    for (size_t i = 1; i < m; ++i) {
        if (along(i) < along(first))
            first = i;
        if (along(i) > along(last))
            last = i;
    }
    // Two tips walk from the first point to the last, one each way round; the one further behind
    // steps next.
    size_t a = (first + 1) % m, b = (first + m - 1) % m;
    triangle(ring[first], ring[a], ring[b]);
    for (size_t k = 1; k + 2 < m; ++k) {
        const size_t na = (a + 1) % m, nb = (b + m - 1) % m;
        if (b == last || (a != last && along(na) <= along(nb))) {
            triangle(ring[a], ring[na], ring[b]);
            a = na;
        } else {
            triangle(ring[nb], ring[b], ring[a]);
            b = nb;
        }
    }
}

void UiPainter::polygon(const std::vector<Point>& loopIn, vec2 centre, Inside inside, const ShapeStyle& style,
                        const UiRect& r, const std::vector<vec2>* holeIn) {
    if (holeIn && holeIn->size() != loopIn.size())
        holeIn = nullptr;
    // Repeated points (a circle's straight sides have no length) would leave edges without a
    // normal, and their fringe would fold over itself.
    std::vector<Point>& loop = ring_;
    std::vector<vec2>& hole = hole_;
    loop.clear();
    hole.clear();
    auto same = [](vec2 a, vec2 b) { return glm::dot(a - b, a - b) < 1e-6f; };
    for (size_t i = 0; i < loopIn.size(); ++i) {
        if (!loop.empty() && same(loopIn[i].p, loop.back().p) &&
            (!holeIn || same((*holeIn)[i], hole.back()))) {
            loop.back().feather = loopIn[i].feather; // the edge on from here is this point's
            continue;
        }
        loop.push_back(loopIn[i]);
        if (holeIn)
            hole.push_back((*holeIn)[i]);
    }
    while (loop.size() > 1 && same(loop.back().p, loop.front().p) &&
           (!holeIn || same(hole.back(), hole.front()))) {
        loop.pop_back();
        if (holeIn)
            hole.pop_back();
    }
    const size_t n = loop.size();
    if (n < 3)
        return;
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
        normals[i] = len > 1e-3f ? side * vec2(d.y, -d.x) / len : vec2(0.f); // too short to point anywhere
    }
    vec2 sz = r.size();
    float half = std::min(style.feather * 0.5f, std::max(0.f, std::min(sz.x, sz.y) * 0.25f));

    begin(style.texture);
    DrawCommand2D& cmd = out_.commands.back();
    vec2 uvScale(style.uvRect.z - style.uvRect.x, style.uvRect.w - style.uvRect.y);
    auto uvOf = [&](vec2 p) {
        vec2 t = (p - r.min) / glm::max(sz, vec2(1e-6f));
        return vec2(style.uvRect.x, style.uvRect.y) + t * uvScale;
    };
    auto emit = [&](vec2 p, float alpha) {
        const auto at = static_cast<uint32_t>(out_.vertices.size());
        out_.vertices.push_back({p, uvOf(p), colorAt(style, r, p, alpha)});
        return at;
    };

    // Each loop point has an inner vertex (opaque) and an outer one (clear) half the feather either side.
    const auto base = static_cast<uint32_t>(out_.vertices.size());
    auto inner = [&](size_t i) { return base + 2 * static_cast<uint32_t>(i % n); };
    for (size_t i = 0; i < n; ++i) {
        // Edges of no length (kept where a band's hole needs the point) are stepped over, so both
        // their ends take the same miter and the fringe does not fold there.
        size_t prev = (i + n - 1) % n, next = i;
        for (size_t k = 0; k < n && normals[prev] == vec2(0.f); ++k)
            prev = (prev + n - 1) % n;
        for (size_t k = 0; k < n && normals[next] == vec2(0.f); ++k)
            next = (next + 1) % n;
        vec2 n1 = loop[prev].feather ? normals[prev] : vec2(0.f);
        vec2 n2 = loop[next].feather ? normals[next] : vec2(0.f);
        vec2 off = n1 + n2;
        if (glm::dot(off, off) > 1e-8f && glm::dot(n1, n1) > 0.f && glm::dot(n2, n2) > 0.f) {
            vec2 m = glm::normalize(off);
            float d = std::max(glm::dot(m, n2), 0.25f); // a miter, kept short at sharp corners
            off = m / d;
        }
        emit(loop[i].p - off * half, 1.f);
        emit(loop[i].p + off * half, 0.f);
    }
    auto& verts = out_.vertices;
    if (holeIn) {
        const auto holeBase = static_cast<uint32_t>(verts.size());
        for (vec2 p : hole)
            emit(p, 1.f);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t h0 = holeBase + static_cast<uint32_t>(i),
                           h1 = holeBase + static_cast<uint32_t>((i + 1) % n);
            triangle(inner(i), inner(i + 1), h1);
            triangle(inner(i), h1, h0);
        }
    } else if (inside == Inside::Fan) {
        // From the first point's inner vertex: a vertex at the bare point would overlap the fringe.
        for (size_t i = 1; i + 1 < n; ++i)
            triangle(inner(0), inner(i), inner(i + 1));
    } else {
        // A fold in the inner ring (a corner rounder than its fringe is wide, or a fringe wider than
        // the corner) would make the strip overlap itself; a fan from the centre covers it as before.
        bool convex = true;
        for (size_t i = 0; i < n && convex; ++i) {
            const vec2 p0 = verts[inner(i + n - 1)].position, p1 = verts[inner(i)].position,
                       p2 = verts[inner(i + 1)].position;
            const vec2 e1 = p1 - p0, e2 = p2 - p1;
            const float turn = side * (e1.x * e2.y - e1.y * e2.x);
            convex = turn >= -1e-5f * glm::length(e1) * glm::length(e2);
        }
        if (!convex) {
            const uint32_t c = emit(centre, 1.f);
            for (size_t i = 0; i < n; ++i)
                triangle(c, inner(i), inner(i + 1));
        } else {
            // Start where a run of one corner's points begins, so no run wraps past the end.
            size_t start = 0;
            for (size_t i = 0; i < n; ++i)
                if (loop[i].corner < 0 || loop[i].corner != loop[(i + n - 1) % n].corner) {
                    start = i;
                    break;
                }
            std::vector<uint32_t>& core = core_;
            core.clear();
            for (size_t k = 0; k < n;) {
                const size_t i = start + k;
                size_t len = 1;
                if (loop[i % n].corner >= 0)
                    while (k + len < n && loop[(i + len) % n].corner == loop[i % n].corner)
                        ++len;
                if (len >= 3) { // the arc's own small fan; its chord joins the strip
                    for (size_t j = 1; j + 1 < len; ++j)
                        triangle(inner(i), inner(i + j), inner(i + j + 1));
                    core.push_back(inner(i));
                    core.push_back(inner(i + len - 1));
                } else {
                    for (size_t j = 0; j < len; ++j)
                        core.push_back(inner(i + j));
                }
                k += len;
            }
            strip(core);
        }
    }
    if (half > 0.f)
        for (size_t i = 0; i < n; ++i)
            if (loop[i].feather) {
                const uint32_t in0 = inner(i), in1 = inner(i + 1);
                triangle(in0, in1, in1 + 1);
                triangle(in0, in1 + 1, in0 + 1);
            }
    cmd.indexCount = static_cast<uint32_t>(out_.indices.size()) - cmd.indexOffset;
}

namespace {
// Keeps the part of a loop where dot(p, axis) <= limit; the cut edge is soft as well. A cut
// through an arc stays on that corner's arc.
template <class P>
void clipHalfPlane(const std::vector<P>& loop, vec2 axis, float limit, std::vector<P>& out) {
    out.clear();
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const P &a = loop[i], &b = loop[(i + 1) % n];
        float da = glm::dot(a.p, axis) - limit, db = glm::dot(b.p, axis) - limit;
        if (da <= 0.f)
            out.push_back(a);
        if ((da < 0.f && db > 0.f) || (da > 0.f && db < 0.f))
            out.push_back({a.p + (b.p - a.p) * (da / (da - db)), true, a.corner == b.corner ? a.corner : -1});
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
    if (culled(r, style.feather * 0.5f))
        return;
    std::vector<vec2>& outline = outline_;
    roundedRectOutline(r, style.radius, outline);
    const FillSpec& f = style.fill;
    float amount = std::isfinite(f.amount) ? clamp01(f.amount) : 0.f;
    if (f.method != FillMethod::None && amount <= 0.f)
        return;
    std::vector<Point>& loop = loop_;
    loop.clear();
    // Which corner each outline point turns, so each arc can be triangulated on its own.
    const size_t perCorner = outline.size() > 4 ? outline.size() / 4 : 0;
    for (size_t i = 0; i < outline.size(); ++i)
        loop.push_back({outline[i], true, perCorner ? static_cast<int>(i / perCorner) : -1});
    vec2 centre = r.center();

    if ((f.method == FillMethod::Horizontal || f.method == FillMethod::Vertical) && amount < 1.f) {
        bool horizontal = f.method == FillMethod::Horizontal;
        float extent = horizontal ? sz.x : sz.y;
        vec2 axis = horizontal ? vec2(1.f, 0.f) : vec2(0.f, 1.f);
        std::vector<Point>& cut = cut_;
        if (f.origin == 1) // filling from the right or the top
            clipHalfPlane(loop, -axis, -(glm::dot(r.max, axis) - amount * extent), cut);
        else
            clipHalfPlane(loop, axis, glm::dot(r.min, axis) + amount * extent, cut);
        if (cut.size() < 3)
            return;
        centre = vec2(0.f);
        for (const Point& p : cut)
            centre += p.p;
        centre /= static_cast<float>(cut.size());
        polygon(cut, centre, Inside::Convex, style, r);
        return;
    }
    if (f.method == FillMethod::Radial360 && amount < 1.f) {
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
            float rel = std::fmod(dirSign * (deg - start) + 720.f, 360.f);
            if (rel > 0.f && rel < sweep)
                inside.push_back({rel, p});
        }
        std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
        loop.clear();
        loop.push_back({centre, true});
        loop.push_back({rayExit(outline, centre, along(0.f)), true});
        for (auto& [rel, p] : inside)
            loop.push_back({p, true});
        loop.push_back({rayExit(outline, centre, along(sweep)), true});
        polygon(loop, centre, Inside::Fan, style, r);
        return;
    }
    polygon(loop, centre, Inside::Convex, style, r);
}

void UiPainter::shadow(const UiRect& r, float radius, vec2 offset, float blur, vec4 color, bool underOpaque) {
    ShapeStyle s;
    s.color = color;
    s.feather = blur;
    UiRect shifted{r.min + offset, r.max + offset};
    // The ramp is centred on the edge, so grow by half the blur to start fading at the edge.
    s.radius = radius + blur * 0.25f;
    shifted.min -= vec2(blur * 0.25f);
    shifted.max += vec2(blur * 0.25f);
    const vec2 sz = shifted.size();
    if (!underOpaque || sz.x <= 0.f || sz.y <= 0.f || color.a <= 0.f) {
        shape(shifted, s);
        return;
    }
    if (culled(shifted, blur * 0.5f))
        return;
    // Under an opaque shape only the rim shows: the shadow is a band around a hole that lies inside
    // both its solid core and the shape, which saves blending a whole panel's worth of pixels.
    std::vector<vec2>& outline = outline_;
    roundedRectOutline(shifted, s.radius, outline);
    const float half = std::min(blur * 0.5f, std::min(sz.x, sz.y) * 0.25f);
    const UiRect core{shifted.min + vec2(half), shifted.max - vec2(half)};
    const UiRect holeRect = core.intersect(r);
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
    polygon(loop, shifted.center(), Inside::Convex, s, shifted, &clipped_);
}

void UiPainter::ring(const UiRect& r, float radius, float width, vec4 color) {
    const vec2 sz = r.size();
    width = std::min(width, std::min(sz.x, sz.y) * 0.5f - 1.f);
    if (width <= 0.f || color.a <= 0.f || culled(r, 1.f))
        return;
    // The hole follows the outline point for point: both take the outer corner's steps.
    const float outer = std::clamp(radius, width + 1.f, std::min(sz.x, sz.y) * 0.5f);
    const int segments = roundedRectSegments(outer);
    roundedRectOutline(r, outer, outline_, segments);
    const UiRect inner{r.min + vec2(width), r.max - vec2(width)};
    roundedRectOutline(inner, outer - width, clipped_, segments);
    if (clipped_.size() != outline_.size())
        return;
    ShapeStyle s;
    s.color = color;
    loop_.clear();
    for (vec2 p : outline_)
        loop_.push_back({p, true});
    polygon(loop_, r.center(), Inside::Convex, s, r, &clipped_);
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
