#include "toys/workshop/ZipperLook.h"

#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace toys::workshop::zipper {

using namespace zen;

namespace {

constexpr float kInner = 0.08f; // the tape's inner edge, beside the teeth

// The opening of hinge j at local y: the full sideways step, or less further from the teeth.
float hinge(int j, float y) {
    const float depth = static_cast<float>(j) * kHingeStep;
    return kSpread * std::max(0.f, depth - (-y));
}

// Adds one morph target per hinge: each vertex moves sideways by the hinge times `reach(x)`.
template <class Reach> void addHinges(Mesh& m, int side, Reach reach) {
    for (int j = 0; j < hingeCount(); ++j) {
        MorphTarget t;
        t.name = "open" + std::to_string(j);
        t.positionDeltas.resize(m.positions.size());
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const vec3 p = m.positions[i];
            t.positionDeltas[i] =
                vec3(static_cast<float>(side) * hinge(j, p.y) * reach(std::fabs(p.x)), 0.f, 0.f);
        }
        m.morphTargets.push_back(std::move(t));
    }
}

} // namespace

int hingeCount() {
    return static_cast<int>(std::ceil((kTapeTop - kTapeBottom) / kHingeStep)) + 2;
}

std::shared_ptr<Mesh> tape(int side) {
    auto m = std::make_shared<Mesh>();
    const float sx = static_cast<float>(side);
    const int rows = static_cast<int>(std::round((kTapeTop - kTapeBottom) / kToothPitch)) + 1;
    const float cols[] = {kInner, kInner + 0.25f, 0.8f, 1.5f, kTapeWidth};
    constexpr int kCols = 5;
    for (int r = 0; r < rows; ++r) {
        const float y = kTapeTop - static_cast<float>(r) * kToothPitch;
        for (float x : cols) {
            m->positions.push_back({sx * x, y, 0.f});
            m->normals.push_back({0.f, 0.f, -1.f});
            m->uvs.push_back({x / 1.3f, y / 1.3f});
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < kCols; ++c) {
            const uint32_t a = static_cast<uint32_t>(r * kCols + c), b = a + 1, d = a + kCols, e = d + 1;
            // Clockwise seen from the camera (-z), whichever side the strip runs to.
            if (side < 0)
                m->indices.insert(m->indices.end(), {a, e, b, a, d, e});
            else
                m->indices.insert(m->indices.end(), {a, b, e, a, e, d});
        }
    // The inner part follows the teeth; the outer edge is sewn to the garment and stays put.
    addHinges(*m, side, [](float x) {
        return std::clamp(1.f - (x - kInner - 0.25f) / (kTapeWidth - kInner - 0.25f), 0.f, 1.f);
    });
    return m;
}

std::shared_ptr<Mesh> teeth(int side) {
    auto m = std::make_shared<Mesh>();
    const auto tooth = primitives::roundedBox({0.3f, 0.15f, 0.12f}, 0.04f, 1);
    const float sx = static_cast<float>(side);
    // The right side's teeth sit half a pitch lower, so the two rows mesh.
    const float first = side < 0 ? -0.1f : -0.1f - kToothPitch * 0.5f;
    for (float y = first; y > kTapeBottom + 0.1f; y -= kToothPitch)
        m->append(*tooth, vec3(sx * 0.06f, y, -0.04f));
    addHinges(*m, side, [](float) { return 1.f; });
    return m;
}

std::shared_ptr<AnimationClip> openingClip(const char* name) {
    const int n = hingeCount();
    const float length = static_cast<float>(n - 1) * kHingeStep;
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Clamp, length);
    // Tent weights: between two hinge depths the pose blends the two, which is exact at every row.
    for (const char* part : {"Tape", "Teeth"})
        for (int j = 0; j < n; ++j) {
            const float d = static_cast<float>(j) * kHingeStep;
            std::vector<std::pair<float, float>> keys;
            if (j > 0)
                keys.push_back({d - kHingeStep, 0.f});
            keys.push_back({d, 1.f});
            if (j + 1 < n)
                keys.push_back({d + kHingeStep, 0.f});
            clip->blendWeight(part, j, keys);
        }
    return clip;
}

} // namespace toys::workshop::zipper
