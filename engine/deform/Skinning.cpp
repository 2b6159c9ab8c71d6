/*
 * Ties vertices to bones and bends a mesh by the weighted sum of bone matrices. skinFromBones
 * builds a Skin from the bind pose, and skinMesh applies it to the bones' present matrices.
 * skinMesh compares only the counts, skips bone indices out of range and copies the bind vertex
 * where no weight is left; Skin::valid is the stricter check, which callers run themselves.
 * Results come from bindMesh, never from what out held before.
 */
#include "engine/deform/Skinning.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

bool Skin::valid(const Mesh& bindMesh, std::string* why) const {
    auto fail = [&](std::string text) {
        if (why)
            *why = std::move(text);
        return false;
    };
    if (vertices.size() != bindMesh.positions.size())
        return fail("skin has " + std::to_string(vertices.size()) + " vertices, the mesh " +
                    std::to_string(bindMesh.positions.size()));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const BoneWeights& w = vertices[i];
        float sum = 0.f;
        for (int k = 0; k < 4; ++k) {
            // A slot with zero weight may name any bone, as skinMesh skips it too.
            if (w.weights[k] != 0.f && w.bones[k] >= inverseBind.size())
                return fail("vertex " + std::to_string(i) + " names bone " + std::to_string(w.bones[k]) +
                            " of " + std::to_string(inverseBind.size()));
            // NaN compares false with both < 0 and the sum test below, so it needs isfinite.
            if (w.weights[k] < 0.f || !std::isfinite(w.weights[k]))
                return fail("vertex " + std::to_string(i) + " has a negative or non-finite weight");
            sum += w.weights[k];
        }
        // The sum need not be 1, since skinMesh divides by it.
        if (sum <= 1e-6f)
            return fail("vertex " + std::to_string(i) + " has no weight");
    }
    return true;
}

Skin skinFromBones(const Mesh& bindMesh, const std::vector<glm::mat4>& boneBind, float sharpness) {
    Skin skin;
    skin.inverseBind.reserve(boneBind.size());
    for (const glm::mat4& m : boneBind)
        skin.inverseBind.push_back(glm::inverse(m));
    skin.vertices.resize(bindMesh.positions.size());
    // The vertices keep their default weight on bone 0, which skinMesh skips as out of range, so
    // the mesh stays in its bind pose.
    if (boneBind.empty())
        return skin;
    for (size_t v = 0; v < bindMesh.positions.size(); ++v) {
        const glm::vec3 p = bindMesh.positions[v];
        uint32_t best[2] = {0, 0};
        float dist[2] = {1e30f, 1e30f};
        for (uint32_t b = 0; b < boneBind.size(); ++b) {
            const float d = glm::length(p - glm::vec3(boneBind[b][3]));
            // One pass keeps the two nearest: a new nearest moves the old one to second place. The
            // strict test lets the lower index win a tie.
            if (d < dist[0]) {
                best[1] = best[0];
                dist[1] = dist[0];
                best[0] = b;
                dist[0] = d;
            } else if (d < dist[1]) {
                best[1] = b;
                dist[1] = d;
            }
        }
        BoneWeights& w = skin.vertices[v];
        w.bones = glm::uvec4(best[0], best[1], 0u, 0u);
        // A lone bone has no second to blend with, and a vertex on a bone's origin would divide by
        // zero below.
        if (boneBind.size() == 1 || dist[0] <= 1e-6f) {
            w.weights = glm::vec4(1.f, 0.f, 0.f, 0.f);
            continue;
        }
        // With sharpness 4 and distances 1 and 2, a is 1 and b is 0.0625, giving weights of about
        // 0.94 and 0.06.
        const float a = 1.f / std::pow(dist[0], sharpness), b = 1.f / std::pow(dist[1], sharpness);
        w.weights = glm::vec4(a / (a + b), b / (a + b), 0.f, 0.f);
    }
    return skin;
}

bool skinMesh(const Mesh& bindMesh, const Skin& skin, const std::vector<glm::mat4>& boneToMesh, Mesh& out,
              SkinScratch* scratch) {
    const size_t n = bindMesh.positions.size();
    if (skin.vertices.size() != n || boneToMesh.size() != skin.boneCount())
        return false;
    // Skinning matrices once per bone, not per vertex.
    SkinScratch local;
    SkinScratch& s = scratch ? *scratch : local;
    std::vector<glm::mat4>& joint = s.joint;
    std::vector<glm::mat3>& jointNormal = s.jointNormal;
    joint.resize(boneToMesh.size());
    jointNormal.resize(boneToMesh.size());
    for (size_t b = 0; b < boneToMesh.size(); ++b) {
        // Takes a bind vertex into the bone's space, then out by the bone's present matrix; a bone
        // still in its bind place gives the identity.
        joint[b] = boneToMesh[b] * skin.inverseBind[b];
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // stretching x by 2 halves a normal's x before it is normalised.
        jointNormal[b] = glm::transpose(glm::inverse(glm::mat3(joint[b])));
    }
    const bool withNormals = bindMesh.normals.size() == n;
    out.positions.resize(n);
    if (withNormals)
        out.normals.resize(n);
    for (size_t v = 0; v < n; ++v) {
        const BoneWeights& w = skin.vertices[v];
        const glm::vec4 p(bindMesh.positions[v], 1.f);
        glm::vec3 pos(0.f), nrm(0.f);
        float total = 0.f;
        for (int k = 0; k < 4; ++k) {
            const float wk = w.weights[k];
            if (wk == 0.f || w.bones[k] >= joint.size())
                continue;
            total += wk;
            pos += wk * glm::vec3(joint[w.bones[k]] * p);
            if (withNormals)
                nrm += wk * (jointNormal[w.bones[k]] * bindMesh.normals[v]);
        }
        if (total <= 1e-6f) {
            out.positions[v] = bindMesh.positions[v];
            if (withNormals)
                out.normals[v] = bindMesh.normals[v];
            continue;
        }
        // Rescales for weights that were skipped or do not sum to 1: 0.5 and 0.25 act as 2/3 and
        // 1/3.
        out.positions[v] = pos / total;
        if (withNormals) {
            const float len = glm::length(nrm);
            // Normals turned opposite ways can cancel out; the bind normal then stands in, as
            // there is no length to divide by.
            out.normals[v] = len > 1e-12f ? nrm / len : bindMesh.normals[v];
        }
    }
    out.markChanged();
    return true;
}

} // namespace zen
