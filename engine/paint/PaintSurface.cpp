/*
 * Joins a paint canvas to the renderer on the same object and answers rays against that renderer's
 * mesh. Each setup builds a new canvas and then attaches its texture to the material. Until one
 * has run, rays miss and reset and clear do nothing.
 */
#include "engine/paint/PaintSurface.h"

#include "engine/core/Inspect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace zen {

PaintSurface& PaintSurface::setup(int width, int height, glm::vec4 base) {
    // Destroys any earlier canvas, so a pointer taken from canvas() must not be kept across a
    // setup.
    canvas_ = std::make_unique<PaintCanvas>(width, height, base);
    attach();
    return *this;
}

PaintSurface& PaintSurface::setup(const Texture& base) {
    canvas_ = std::make_unique<PaintCanvas>(base);
    attach();
    return *this;
}

void PaintSurface::attach() {
    MeshRenderer* renderer = object().get<MeshRenderer>();
    if (!renderer) {
        // The canvas stays, but a renderer added later shows it only after another setup.
        ZEN_LOG_WARN("paint", "%s: a paint surface needs a MeshRenderer on its object",
                     object().path().c_str());
        return;
    }
    renderer->uniqueMaterial().texture = canvas_->texture();
}

void PaintSurface::reset() {
    if (canvas_)
        canvas_->reset();
}

void PaintSurface::clear(glm::vec4 color) {
    if (canvas_)
        canvas_->clear(color);
}

std::optional<MeshHit> PaintSurface::raycast(const Ray& ray, float maxDistance) const {
    const MeshRenderer* renderer = object().get<MeshRenderer>();
    // A disabled surface reports no hit, so a brush can reach one behind it.
    if (!canvas_ || !renderer || !renderer->mesh || !isActiveAndEnabled())
        return std::nullopt;
    return raycastMesh(*renderer->mesh, transform().localToWorld(), ray, maxDistance, twoSided);
}

void PaintSurface::inspect(Inspector& out) const {
    out.field("canvas", canvas_ ? std::to_string(canvas_->width()) + "x" + std::to_string(canvas_->height())
                                : std::string("none"));
}

} // namespace zen
