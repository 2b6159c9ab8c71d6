/*
 * Builds flat meshes in the xy plane by appending vertices and triangles through one small
 * builder. The crack shape lays tapering strips along random walks from the centre, then links
 * neighbouring walks and covers the middle with a disc; the splat is a wavy fan with loose discs
 * around it. Every random choice comes from the caller's stream in a fixed order, so adding or
 * moving a draw changes all the shapes that follow from the same seed.
 */
#include "engine/fracture/DecalMesh.h"

#include "engine/core/Math.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zen {

namespace {

struct FlatBuilder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    // Set this before the first vertex, because each uv is computed from it on the spot: the
    // square from -radius to radius maps to 0..1. With radius 0.5, x = -0.25 gives u = 0.25.
    float radius = 1.f;
    uint32_t vertex(glm::vec2 p) {
        mesh->positions.emplace_back(p, 0.f);
        mesh->normals.emplace_back(0.f, 0.f, -1.f);
        mesh->uvs.push_back(p / (2.f * radius) + 0.5f);
        return uint32_t(mesh->positions.size() - 1);
    }
    // Wound to face -z whatever order the corners come in.
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh->positions;
        // A positive z means the corners run counterclockwise seen from +z, so swapping two of
        // them turns the front to -z.
        if (glm::cross(p[b] - p[a], p[c] - p[a]).z > 0.f)
            std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    // A tapering strip: a crack line from `from` to `to`, `w0` wide at the start and `w1` at the end.
    void strip(glm::vec2 from, glm::vec2 to, float w0, float w1) {
        const glm::vec2 d = to - from;
        const float len = glm::length(d);
        // The length divides the side vector below, so a segment too short to have a direction
        // adds nothing.
        if (len < 1e-6f)
            return;
        const glm::vec2 side = glm::vec2(-d.y, d.x) / len;
        const uint32_t a = vertex(from - side * (0.5f * w0)), b = vertex(from + side * (0.5f * w0));
        const uint32_t c = vertex(to + side * (0.5f * w1)), e = vertex(to - side * (0.5f * w1));
        tri(a, b, c);
        tri(a, c, e);
    }
    void disc(glm::vec2 centre, float r, int segments) {
        const uint32_t mid = vertex(centre);
        const uint32_t first = uint32_t(mesh->positions.size());
        for (int i = 0; i < segments; ++i) {
            const float a = 2.f * kPi * float(i) / float(segments);
            vertex(centre + r * glm::vec2(std::cos(a), std::sin(a)));
        }
        // The modulo closes the rim: with 10 segments, the last triangle joins rim vertex 9 back
        // to rim vertex 0.
        for (int i = 0; i < segments; ++i)
            tri(mid, first + uint32_t(i), first + uint32_t((i + 1) % segments));
    }
};

// A jagged line of `steps` segments from `from` heading `angle`, returning the points it passed.
std::vector<glm::vec2> jagged(RandomStream& rng, glm::vec2 from, float angle, float length, int steps) {
    std::vector<glm::vec2> pts{from};
    for (int i = 0; i < steps; ++i) {
        // The turn adds to the heading instead of replacing it, so the line wanders, by up to
        // about 20 degrees a step. The steps sum to `length`, so the end is never farther than
        // that from the start.
        angle += rng.range(-0.35f, 0.35f);
        pts.push_back(pts.back() + (length / float(steps)) * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return pts;
}

} // namespace

std::shared_ptr<Mesh> crackDecalMesh(RandomStream& rng, float radius, int rays, float width) {
    FlatBuilder b;
    b.radius = radius;
    rays = std::clamp(rays, 3, 32);
    std::vector<std::vector<glm::vec2>> lines;
    for (int r = 0; r < rays; ++r) {
        // The jitter is at most 0.3 of the spacing, which keeps the rays in angular order for the
        // cross cracks below. With 9 rays, 40 degrees apart, each moves by up to 12, leaving
        // neighbours at least 16 degrees apart.
        const float angle = 2.f * kPi * (float(r) + rng.range(-0.3f, 0.3f)) / float(rays);
        const float length = radius * rng.range(0.6f, 1.f);
        auto line = jagged(rng, glm::vec2(0.f), angle, length, 6);
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            // t0 and t1 are the fractions of the line at the segment's ends. One segment's end
            // width is the next one's start width, so the crack narrows without steps, from full
            // width to a fifth of it at the tip.
            const float t0 = float(i) / float(line.size() - 1), t1 = float(i + 1) / float(line.size() - 1);
            b.strip(line[i], line[i + 1], width * (1.f - 0.8f * t0), width * (1.f - 0.8f * t1));
        }
        if (rng.chance(0.5f)) { // a fork from part way along
            // The line has 7 points, so a fork leaves from index 2 or later, clear of the crowded
            // centre, and 6 is still a valid index.
            const size_t at = size_t(rng.range(2, int(line.size()) - 1));
            const float side = rng.chance(0.5f) ? 0.5f : -0.5f;
            auto fork = jagged(rng, line[at], angle + side, length * 0.4f, 3);
            for (size_t i = 0; i + 1 < fork.size(); ++i)
                b.strip(fork[i], fork[i + 1], width * 0.5f, width * 0.3f);
        }
        lines.push_back(std::move(line));
    }
    // Cross cracks join neighbouring rays about a third of the way out, as glass rings around a hit.
    for (int r = 0; r < rays; ++r) {
        const auto& a = lines[size_t(r)];
        const auto& c = lines[size_t((r + 1) % rays)];
        // One index serves both rays, so the link joins points the same number of steps out; the
        // min keeps it inside the shorter line.
        const size_t k = std::min<size_t>(2 + size_t(rng.range(0, 2)), std::min(a.size(), c.size()) - 1);
        b.strip(a[k], c[k], width * 0.45f, width * 0.45f);
    }
    b.disc(glm::vec2(0.f), width * 1.6f, 10); // the crushed spot where it was struck
    b.mesh->markChanged();
    return b.mesh;
}

std::shared_ptr<Mesh> splatDecalMesh(RandomStream& rng, float radius, int lobes) {
    FlatBuilder b;
    b.radius = radius;
    // The upper limit matches the size of the phase and amp arrays; raise them together.
    lobes = std::clamp(lobes, 3, 16);
    constexpr int kSegments = 48;
    float phase[16], amp[16];
    for (int l = 0; l < lobes; ++l) {
        phase[l] = rng.range(0.f, 2.f * kPi);
        amp[l] = rng.range(0.08f, 0.22f);
    }
    const uint32_t mid = b.vertex(glm::vec2(0.f));
    const uint32_t first = uint32_t(b.mesh->positions.size());
    const float core = radius * 0.62f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.f * kPi * float(i) / float(kSegments);
        float r = 1.f;
        for (int l = 0; l < lobes; ++l)
            r += amp[l] * std::max(0.f, std::cos(a * float(lobes) / 2.f + phase[l]));
        // Only the positive half of each cosine counts, so lobes push outwards and r never drops
        // below 1. Overlapping lobes are capped at 1.55, which keeps the blob within 0.62 * 1.55 =
        // 0.96 of the radius. With one distance per angle, the fan from the centre cannot fold
        // over itself.
        b.vertex(core * std::min(r, 1.55f) * glm::vec2(std::cos(a), std::sin(a)));
    }
    for (int i = 0; i < kSegments; ++i)
        b.tri(mid, first + uint32_t(i), first + uint32_t((i + 1) % kSegments));
    const int drops = rng.range(3, 7);
    for (int d = 0; d < drops; ++d) {
        const float a = rng.range(0.f, 2.f * kPi);
        const float at = radius * rng.range(0.75f, 0.98f);
        b.disc(at * glm::vec2(std::cos(a), std::sin(a)), radius * rng.range(0.03f, 0.07f), 10);
    }
    b.mesh->markChanged();
    return b.mesh;
}

} // namespace zen
