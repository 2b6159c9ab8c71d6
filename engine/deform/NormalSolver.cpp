#include "engine/deform/NormalSolver.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zen {
namespace {

constexpr float kPositionUnit = 100000.f; // positions are grouped in units of 1e-5
constexpr float kShortest = 1e-5f;

struct Key {
    long long x, y, z;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// Round half to even, the default rounding mode, so a coordinate on a half unit groups the same way
// whichever side it came from.
Key keyOf(glm::vec3 p) {
    return {std::llrint(double(p.x) * kPositionUnit), std::llrint(double(p.y) * kPositionUnit),
            std::llrint(double(p.z) * kPositionUnit)};
}

} // namespace

NormalSolver::NormalSolver(const Mesh& mesh) {
    rebuild(mesh);
}

void NormalSolver::rebuild(const Mesh& mesh) {
    vertexCount_ = mesh.positions.size();
    indices_ = mesh.indices;
    groupStart_.clear();
    groupCorners_.clear();
    // Only the triangles matter here: the normals are what this writes, whatever their count now.
    const bool whole = indices_.size() % 3 == 0;
    const auto bad =
        std::find_if(indices_.begin(), indices_.end(), [&](uint32_t i) { return i >= vertexCount_; });
    if (!whole || bad != indices_.end()) {
        if (!whole)
            ZEN_LOG_WARN("deform",
                         "normal solver: %zu indices are not whole triangles; the normals are left alone",
                         indices_.size());
        else
            ZEN_LOG_WARN("deform",
                         "normal solver: index %zu is %u, past %zu vertices; the normals are left alone",
                         size_t(bad - indices_.begin()), *bad, vertexCount_);
        return;
    }
    // Counting sort of the corners by group, groups in order of first appearance.
    std::unordered_map<Key, uint32_t, KeyHash> groupOf;
    groupOf.reserve(mesh.positions.size());
    std::vector<uint32_t> cornerGroup(indices_.size());
    std::vector<uint32_t> counts;
    for (size_t c = 0; c < indices_.size(); ++c) {
        auto [it, added] = groupOf.try_emplace(keyOf(mesh.positions[indices_[c]]), uint32_t(counts.size()));
        if (added)
            counts.push_back(0);
        cornerGroup[c] = it->second;
        ++counts[it->second];
    }
    groupStart_.assign(counts.size() + 1, 0);
    for (size_t g = 0; g < counts.size(); ++g)
        groupStart_[g + 1] = groupStart_[g] + counts[g];
    referenced_.assign(vertexCount_, false);
    for (uint32_t i : indices_)
        referenced_[i] = true;
    groupCorners_.resize(indices_.size());
    std::vector<uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
    for (size_t c = 0; c < indices_.size(); ++c)
        groupCorners_[fill[cornerGroup[c]]++] = static_cast<uint32_t>(c);
}

bool NormalSolver::fits(const Mesh& mesh) const {
    return mesh.positions.size() == vertexCount_ && mesh.indices.size() == indices_.size() &&
           !groupStart_.empty();
}

void NormalSolver::solve(Mesh& mesh, float smoothingAngle) {
    if (!fits(mesh)) {
        if (mesh.positions.size() == vertexCount_ && mesh.indices == indices_)
            return; // the invalid mesh rebuild already reported
        ZEN_LOG_WARN("deform",
                     "normal solver: the mesh has %zu vertices and %zu indices, the groups were "
                     "built for %zu and %zu; rebuilding them",
                     mesh.positions.size(), mesh.indices.size(), vertexCount_, indices_.size());
        rebuild(mesh);
        if (groupStart_.empty())
            return;
    }
    const size_t triCount = indices_.size() / 3;
    faceNormals_.resize(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const glm::vec3& a = mesh.positions[indices_[3 * t]];
        const glm::vec3& b = mesh.positions[indices_[3 * t + 1]];
        const glm::vec3& c = mesh.positions[indices_[3 * t + 2]];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        faceNormals_[t] = len > 1e-20f ? n / len : glm::vec3(0.f);
    }
    const float cosLimit =
        std::cos(std::clamp(smoothingAngle, 0.f, 180.f) * 3.14159265358979f / 180.f) - 1e-6f;
    sums_.assign(vertexCount_, glm::vec3(0.f));
    const size_t groups = groupCount();
    for (size_t g = 0; g < groups; ++g) {
        const uint32_t* begin = groupCorners_.data() + groupStart_[g];
        const uint32_t* end = groupCorners_.data() + groupStart_[g + 1];
        for (const uint32_t* c = begin; c != end; ++c) {
            const glm::vec3 own = faceNormals_[*c / 3];
            // A corner of a triangle with no area has no side of a crease to keep: it takes the
            // whole group, so a pole vertex used only by such slivers still gets a normal.
            const bool sliver = own == glm::vec3(0.f);
            glm::vec3 sum(0.f);
            for (const uint32_t* o = begin; o != end; ++o) {
                const glm::vec3 other = faceNormals_[*o / 3];
                if (sliver || glm::dot(own, other) >= cosLimit)
                    sum += other;
            }
            const float len = glm::length(sum);
            if (len >= kShortest)
                sums_[indices_[*c]] += sum / len;
        }
    }
    mesh.normals.resize(vertexCount_, glm::vec3(0.f));
    for (size_t v = 0; v < vertexCount_; ++v) {
        if (!referenced_[v])
            continue; // no triangle says anything about it: it keeps what it had
        const float len = glm::length(sums_[v]);
        mesh.normals[v] = len >= kShortest ? sums_[v] / len : glm::vec3(0.f);
    }
    mesh.markChanged();
}

void NormalSolver::RecalculateNormals(Mesh& mesh, float angle) {
    NormalSolver solver(mesh);
    if (solver.fits(mesh))
        solver.solve(mesh, angle);
}

} // namespace zen
