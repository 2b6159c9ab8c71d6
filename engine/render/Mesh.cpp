/*
 * Keeps triangle data on the CPU and derives bounds, normals and blended shapes from it. A
 * process-wide counter ties the parts together: operations that edit the arrays here end by taking
 * a new version, which outdates the cached bounds and tells renderers their GPU copy is old. Code
 * that edits the public arrays directly has to call markChanged() itself. The heaviest work is the
 * normal rebuild, which may split or drop vertices, so vertex indices held elsewhere do not
 * survive it.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GpuGarbage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>

namespace zen {

// Pre-increment makes the first version 1, so 0 can stand for "nothing computed yet" in
// boundsVersion_. The counter is atomic, so meshes made on different threads still get distinct
// numbers.
uint64_t Mesh::nextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

Mesh::~Mesh() {
    // GL names mean something only in the context that made them; after a context change the same
    // numbers may belong to other objects, and releasing them would free those.
    if (gpu.generation != detail::contextGeneration())
        return; // made in a context that is gone
    detail::releaseVertexArray(gpu.vao);
    detail::releaseBuffer(gpu.vbo);
    detail::releaseBuffer(gpu.ibo);
}

// A copy is a new mesh: it gets its own GPU buffers.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors), indices(o.indices),
      morphTargets(o.morphTargets) {}

// The gpu member is left out on purpose: this mesh keeps its own buffers, and the new version
// marks their contents as old. Self-assignment changes nothing, not even the version.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        positions = o.positions;
        normals = o.normals;
        uvs = o.uvs;
        colors = o.colors;
        indices = o.indices;
        morphTargets = o.morphTargets;
        markChanged();
    }
    return *this;
}

// Scans the vertices only when the version has moved since the last call, so positions edited
// without markChanged() still give the old box. An empty mesh gives a zero box at the origin.
Bounds Mesh::bounds() const {
    if (boundsVersion_ == version_)
        return bounds_;
    Bounds& b = bounds_;
    b = Bounds{};
    boundsVersion_ = version_;
    if (positions.empty())
        return b;
    // Starting from a real vertex matters: growing the zeroed box instead would pull the origin
    // into the bounds of a mesh that lies far from it.
    b.min = b.max = positions[0];
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Stops at the first problem found and describes it in `why`, which stays untouched when the mesh
// is valid.
bool Mesh::valid(std::string* why) const {
    auto fail = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    const size_t n = positions.size();
    if (indices.size() % 3 != 0)
        return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return fail("index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past " +
                        std::to_string(n) + " vertices");
    if (!normals.empty() && normals.size() != n)
        return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices");
    if (!uvs.empty() && uvs.size() != n)
        return fail("uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices");
    if (!colors.empty() && colors.size() != n)
        return fail("colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices");
    for (const MorphTarget& t : morphTargets) {
        if (t.positionDeltas.size() != n)
            return fail("morph target '" + t.name + "': " + std::to_string(t.positionDeltas.size()) +
                        " deltas for " + std::to_string(n) + " vertices");
        if (!t.normalDeltas.empty() && t.normalDeltas.size() != n)
            return fail("morph target '" + t.name + "': normal deltas do not match the vertices");
    }
    return true;
}

// Returns the first match, so a later target with a duplicate name can be reached only by index;
// -1 means no match.
int Mesh::findMorphTarget(const std::string& name) const {
    for (size_t i = 0; i < morphTargets.size(); ++i)
        if (morphTargets[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Mesh::append(const Mesh& other, glm::vec3 offset) {
    const auto base = static_cast<uint32_t>(positions.size());
    auto fill = [&](auto& mine, const auto& theirs, auto def) {
        if (mine.empty() && theirs.empty())
            return;
        // Attributes missing on one side are padded with the default so the array stays one per
        // vertex. Appending 3 coloured vertices to 4 uncoloured ones gives 4 whites followed by
        // the 3 copied colours; if neither side has colours, the array stays empty.
        mine.resize(base, def);
        if (theirs.empty())
            mine.resize(base + other.positions.size(), def);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    };
    fill(normals, other.normals, glm::vec3(0, 1, 0));
    fill(uvs, other.uvs, glm::vec2(0));
    fill(colors, other.colors, glm::vec4(1));
    for (const glm::vec3& p : other.positions)
        positions.push_back(p + offset);
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
    markChanged();
}

// Works per triangle corner: each corner sums the normals of the faces around its position that
// lie within the angle, then corners with the same source vertex and normal merge again. A cube
// with 8 shared vertices at 60 degrees ends with 24, since its faces meet at 90. An invalid or
// triangle-free mesh is left unchanged.
void Mesh::recalculateNormals(float smoothingAngle) {
    const size_t triCount = indices.size() / 3;
    if (triCount == 0 || !valid())
        return;
    // Face normals, area weighted (the cross product's length is twice the area).
    std::vector<glm::vec3> faceN(triCount), faceUnit(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const glm::vec3& a = positions[indices[3 * t]];
        const glm::vec3& b = positions[indices[3 * t + 1]];
        const glm::vec3& c = positions[indices[3 * t + 2]];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
        faceN[t] = glm::cross(b - a, c - a);
        const float len = glm::length(faceN[t]);
        // Triangles with no area get a zero unit normal instead of a division by zero.
        faceUnit[t] = len > 1e-20f ? faceN[t] / len : glm::vec3(0.f);
    }
    // Corners grouped by position, so seams in uvs still share smoothing.
    std::map<std::tuple<float, float, float>, std::vector<uint32_t>> byPosition;
    for (uint32_t corner = 0; corner < indices.size(); ++corner) {
        const glm::vec3& p = positions[indices[corner]];
        byPosition[{p.x, p.y, p.z}].push_back(corner);
    }
    // The small margin lets faces at exactly the limit count as smooth despite rounding: 60
    // degrees gives 0.4999 rather than 0.5.
    const float cosLimit = std::cos(std::clamp(smoothingAngle, 0.f, 180.f) * 3.14159265f / 180.f) - 1e-4f;
    std::vector<glm::vec3> cornerN(indices.size());
    for (auto& [key, corners] : byPosition) {
        for (uint32_t c : corners) {
            const size_t tc = c / 3;
            glm::vec3 sum(0.f);
            for (uint32_t o : corners) {
                const size_t to = o / 3;
                // The corner's own face is admitted without the angle test, because a zero unit
                // normal would give a dot product of 0 and fail most limits. Adding faceN, not
                // faceUnit, is what makes larger faces weigh more.
                if (to == tc || glm::dot(faceUnit[tc], faceUnit[to]) >= cosLimit)
                    sum += faceN[to];
            }
            const float len = glm::length(sum);
            cornerN[c] = len > 1e-20f ? sum / len
                                      : (glm::length(faceUnit[tc]) > 0 ? faceUnit[tc] : glm::vec3(0, 1, 0));
        }
    }
    // One output vertex per (source vertex, normal); a vertex splits only where its normals differ.
    std::vector<uint32_t> source;
    std::vector<glm::vec3> newNormals;
    std::map<std::tuple<uint32_t, int, int, int>, uint32_t> unique;
    std::vector<uint32_t> newIndices(indices.size());
    for (uint32_t c = 0; c < indices.size(); ++c) {
        const glm::vec3 n = cornerN[c];
        // Normals are compared in steps of 0.0001, so 0.70711 becomes 7071 and tiny rounding
        // differences do not split a vertex.
        const auto key = std::make_tuple(indices[c], static_cast<int>(std::lround(n.x * 1e4f)),
                                         static_cast<int>(std::lround(n.y * 1e4f)),
                                         static_cast<int>(std::lround(n.z * 1e4f)));
        auto [it, inserted] = unique.try_emplace(key, static_cast<uint32_t>(source.size()));
        if (inserted) {
            source.push_back(indices[c]);
            newNormals.push_back(n);
        }
        newIndices[c] = it->second;
    }
    // Rebuilds an attribute in the new vertex order. Since `source` was gathered from the indices,
    // vertices that no triangle uses disappear here.
    auto remap = [&](auto& attr) {
        if (attr.empty())
            return;
        std::remove_reference_t<decltype(attr)> out(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            out[i] = attr[source[i]];
        attr = std::move(out);
    };
    remap(positions);
    remap(uvs);
    remap(colors);
    for (MorphTarget& t : morphTargets) {
        remap(t.positionDeltas);
        remap(t.normalDeltas);
    }
    normals = std::move(newNormals);
    indices = std::move(newIndices);
    markChanged();
}

// Both outputs are overwritten, starting from the base mesh. Targets beyond the end of `weights`
// count as zero, and a target whose deltas do not match the vertex count is skipped.
void Mesh::applyMorph(const std::vector<float>& weights, std::vector<glm::vec3>& outPositions,
                      std::vector<glm::vec3>& outNormals) const {
    outPositions = positions;
    outNormals = normals;
    const size_t n = positions.size();
    bool normalsMoved = false;
    for (size_t t = 0; t < morphTargets.size() && t < weights.size(); ++t) {
        const float w = weights[t];
        const MorphTarget& m = morphTargets[t];
        if (w == 0.f || m.positionDeltas.size() != n)
            continue;
        for (size_t i = 0; i < n; ++i)
            outPositions[i] += m.positionDeltas[i] * w;
        if (m.normalDeltas.size() == n && outNormals.size() == n) {
            normalsMoved = true;
            for (size_t i = 0; i < n; ++i)
                outNormals[i] += m.normalDeltas[i] * w;
        }
    }
    if (normalsMoved)
        for (glm::vec3& v : outNormals) {
            const float len = glm::length(v);
            v = len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
        }
}

} // namespace zen
