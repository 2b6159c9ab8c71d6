// TrailRenderer: a ribbon following its object, each point fading out `time` seconds after it was laid.
#pragma once

#include "engine/render/DynamicRenderer.h"

#include <deque>

namespace zen {

class TrailRenderer : public DynamicRenderer {
public:
    float time = 0.5f; // seconds a point lives
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f, endWidth = 0.f;
    glm::vec4 startColor{1.f}, endColor{1.f, 1.f, 1.f, 0.f};
    bool emitting = true;

    void clear() { points_.clear(); }
    [[nodiscard]] size_t pointCount() const { return points_.size(); }
    // Advances the trail's clock; onUpdate calls it with the frame's delta time.
    void advance(float dt);

    void build(const CameraBasis& camera, Mesh& out) const override;
    void onUpdate() override;
    std::string typeName() const override { return "TrailRenderer"; }
    void inspect(Inspector& out) const override;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    std::deque<Point> points_; // oldest first
};

} // namespace zen
