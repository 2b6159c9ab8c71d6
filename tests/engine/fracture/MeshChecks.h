// Checks on shard meshes shared by the fracture tests.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace zen::test {

// Empty when the mesh is closed and consistently wound: every edge, with corners welded by position,
// is used by exactly two triangles, once in each direction. Otherwise the first bad edge.
inline std::string openEdge(const Mesh& m) {
    using P = std::tuple<long, long, long>;
    auto key = [](glm::vec3 p) {
        return P{std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
    };
    std::map<std::pair<P, P>, int> directed;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const P a = key(m.positions[m.indices[t + k]]), b = key(m.positions[m.indices[t + (k + 1) % 3]]);
            if (a != b)
                ++directed[{a, b}];
        }
    for (const auto& [edge, uses] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        if (uses != 1 || reverse != 1) {
            const auto& [x, y, z] = edge.first;
            return "edge from (" + std::to_string(x * 1e-5) + ", " + std::to_string(y * 1e-5) + ", " +
                   std::to_string(z * 1e-5) + ") used " + std::to_string(uses) + " times forward and " +
                   std::to_string(reverse) + " back";
        }
    }
    return "";
}

} // namespace zen::test
