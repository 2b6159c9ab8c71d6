// PaintBrush: paints PaintSurfaces under the held pointer. Each frame it walks the screen path from
// the last pointer place in small steps, casting a ray at each, so a fast drag paints one unbroken
// line however far the finger went between frames, and a line across two surfaces stays on each.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/paint/Brush.h"

#include <glm/vec2.hpp>

#include <vector>

namespace zen {

class Camera;
class PaintSurface;

class PaintBrush : public Behaviour {
public:
    Brush brush;
    std::vector<Ref<PaintSurface>> surfaces; // what it may paint
    Ref<Camera> camera;                      // empty: the main camera
    float maxDistance = 1000.f;
    float screenStep = 4.f; // pixels between rays along the drag

    [[nodiscard]] bool painting() const { return bool(lastSurface_); }
    // Breaks the stroke: the next touch starts a new one.
    void lift();

    void onUpdate() override;
    void onDisable() override { lift(); }
    std::string typeName() const override { return "PaintBrush"; }
    void inspect(Inspector& out) const override;

private:
    void paintAt(glm::vec2 screen);

    Ref<PaintSurface> lastSurface_;
    glm::vec2 lastUv_{0.f}, lastScreen_{0.f};
    bool held_ = false;
    int stamps_ = 0; // surface hits this stroke, for the dump
};

} // namespace zen
