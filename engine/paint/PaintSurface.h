// PaintSurface: makes the MeshRenderer on its object paintable: its material shows a PaintCanvas,
// and a ray finds the texture coordinate under it. Brushes (PaintBrush) paint it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/paint/MeshRaycast.h"
#include "engine/paint/PaintCanvas.h"

#include <memory>
#include <optional>

namespace zen {

class PaintSurface : public Component {
public:
    bool twoSided = false; // rays may paint the back faces too (a card seen from both sides)

    // A canvas of width x height texels in `base`, or over a copy of a texture, becomes the texture
    // of this object's own copy of its renderer's material.
    PaintSurface& setup(int width, int height, glm::vec4 base);
    PaintSurface& setup(const Texture& base);

    [[nodiscard]] PaintCanvas* canvas() const { return canvas_.get(); }
    // Wipes the paint: the canvas back to its base texels.
    void reset();
    // Every texel to one colour.
    void clear(glm::vec4 color);

    // Where a world ray meets the renderer's mesh, as the object stands now.
    [[nodiscard]] std::optional<MeshHit> raycast(const Ray& ray, float maxDistance) const;

    std::string typeName() const override { return "PaintSurface"; }
    void inspect(Inspector& out) const override;

private:
    void attach();
    std::unique_ptr<PaintCanvas> canvas_;
};

} // namespace zen
