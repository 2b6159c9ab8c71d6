/*
 * Works out the pixels per canvas unit for a screen size and keeps the list of enabled canvases
 * current as they come and go.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace zen {

float Canvas::scaleFor(vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.f ||
        referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return std::max(scaleFactor, 1e-3f);
    // A 1440 by 1280 screen against a 720 by 1280 reference gives w = 1 and h = 0; a match of 0.5
    // then yields 2^0.5, about 1.41.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lerp(w, h, clamp01(matchWidthOrHeight)));
}

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

const std::vector<Canvas*>& Canvas::live() {
    return registry();
}
Canvas::~Canvas() {
    std::erase(registry(), this);
} // in case it goes without a disable
void Canvas::onEnable() {
    registry().push_back(this);
}
void Canvas::onDisable() {
    std::erase(registry(), this);
}

void Canvas::inspect(Inspector& out) const {
    out.field("sortOrder", sortOrder);
}

} // namespace zen
