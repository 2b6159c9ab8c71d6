/*
 * Turns a held mouse button into strokes on the nearest of the listed surfaces. Each update
 * samples the pointer's path since the last one, and each sample casts a ray that extends the
 * running canvas stroke, begins another, or ends it when nothing is hit. The surface and texture
 * coordinate of the previous hit carry over between samples and decide which.
 */
#include "engine/paint/PaintBrush.h"

#include "engine/core/Inspect.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintSurface.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace zen {

void PaintBrush::lift() {
    if (PaintSurface* s = lastSurface_.get())
        if (PaintCanvas* c = s->canvas())
            c->endStroke();
    lastSurface_.reset();
    held_ = false;
}

void PaintBrush::onUpdate() {
    if (!Input::getMouseButton(0)) {
        if (held_)
            lift();
        return;
    }
    const glm::vec2 now = Input::mousePosition();
    // A new press while held_ is still set also starts over, so two quick taps are not joined by a
    // line.
    if (!held_ || Input::getMouseButtonDown(0)) {
        lift();
        held_ = true;
        stamps_ = 0;
        lastScreen_ = now;
        paintAt(now);
        return;
    }
    const float length = glm::length(now - lastScreen_);
    // With screenStep 4, a move of 10 pixels takes ceil(2.5) = 3 rays. A still pointer casts one,
    // so a surface moving beneath it is painted too.
    const int steps = std::max(1, int(std::ceil(length / std::max(screenStep, 0.5f))));
    for (int i = 1; i <= steps; ++i)
        paintAt(lastScreen_ + (now - lastScreen_) * (float(i) / steps));
    lastScreen_ = now;
}

void PaintBrush::paintAt(glm::vec2 screen) {
    Camera* cam = camera ? camera.get() : Camera::main();
    if (!cam)
        return;
    const Ray ray = cam->screenPointToRay(screen);
    PaintSurface* best = nullptr;
    MeshHit hit;
    for (const Ref<PaintSurface>& ref : surfaces) {
        PaintSurface* s = ref.get();
        if (!s || !s->canvas())
            continue;
        // The best distance so far is the limit for the next surface, so any hit returned is
        // already the nearer one.
        if (auto h = s->raycast(ray, best ? hit.distance : maxDistance)) {
            best = s;
            hit = *h;
        }
    }
    PaintSurface* last = lastSurface_.get();
    if (!best) { // off every surface: the line breaks here and starts again where it comes back
        if (last)
            last->canvas()->endStroke();
        lastSurface_.reset();
        return;
    }
    PaintCanvas& canvas = *best->canvas();
    // A jump in texture space between two nearby rays is a uv seam, not a line to draw across it.
    const glm::vec2 size(canvas.width(), canvas.height());
    // Measured in texels: on a 512x256 canvas a jump of 128 or more begins a new stroke.
    const bool continues = best == last && canvas.stroking() &&
                           glm::length((hit.uv - lastUv_) * size) < 0.25f * std::max(size.x, size.y);
    if (last && last != best)
        last->canvas()->endStroke();
    if (continues)
        canvas.strokeTo(hit.uv, brush);
    else
        canvas.beginStroke(hit.uv, brush);
    lastSurface_ = best;
    lastUv_ = hit.uv;
    ++stamps_;
}

void PaintBrush::inspect(Inspector& out) const {
    out.field("painting", painting());
    out.field("hits", stamps_);
}

} // namespace zen
