/*
 * Paints an image as one shape, with the shadow drawn first so that it lies beneath. Colours pick
 * up the tint through drawnColor, and the node's scale turns canvas units into pixels. A panel
 * takes the same path with other defaults.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiStyle.h"

namespace zen {

bool Graphic::visible() const {
    return isActiveAndEnabled() && drawnColor().a > 0.f;
}

void Image::paint(UiPainter& painter, const UiNode& node) {
    ShapeStyle s;
    s.color = drawnColor();
    s.gradient = gradient;
    s.colorTop = colorTop * tint;
    s.radius = cornerRadius * node.scale;
    s.texture = texture.get();
    s.uvRect = uvRect;
    s.fill = {fillMethod, fillAmount, fillOrigin, fillClockwise};
    // An image with a fill method casts no shadow, even when fillAmount is 1.
    if (shadow && fillMethod == FillMethod::None) {
        vec4 c = ui::palette::kShadow;
        // The shadow fades with the shape: at a drawn alpha of 0.5 it keeps half its palette
        // alpha.
        c.a *= s.color.a;
        // A texture may have see-through texels, so only a plain opaque shape hides the shadow's middle.
        const bool opaque = !s.texture && s.color.a >= 1.f && (!s.gradient || s.colorTop.a >= 1.f);
        painter.shadow(node.screen, s.radius, ui::metrics::kShadowOffset * node.scale,
                       ui::metrics::kShadowBlur * node.scale, c, opaque);
    }
    painter.shape(node.screen, s);
}

void Image::inspect(Inspector& out) const {
    out.field("color", color);
    if (fillMethod != FillMethod::None)
        out.field("fillAmount", fillAmount);
    out.field("visible", object().activeInHierarchy() && visible());
}

Panel::Panel() {
    cornerRadius = ui::metrics::kPanelRadius;
    shadow = true;
    color = ui::palette::kCard;
}

} // namespace zen
