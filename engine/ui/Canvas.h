// Canvas: the screen-space root of a UI tree. Its rect is the whole screen; children are laid out
// in canvas units that a scale mode maps to screen pixels.
#pragma once

#include "engine/ui/UiComponent.h"

#include <vector>

namespace zen {

enum class CanvasScaleMode {
    ConstantPixelSize,  // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize // the reference resolution is stretched to the screen
};

class Canvas : public UiComponent {
public:
    [[nodiscard]] Canvas* asCanvas() override { return this; }
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{720.f, 1280.f};
    // 0 matches the width, 1 the height; between, the scales blend in log space.
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;
    int sortOrder = 0; // higher draws on top and gets the pointer first
    // The arrow keys move the keyboard focus here even before Tab showed it (a menu, not a toy
    // whose arrows steer).
    bool arrowKeysNavigate = false;

    [[nodiscard]] float scaleFor(vec2 screen) const;
    // Every enabled canvas on an active object, in the order they came alive.
    [[nodiscard]] static const std::vector<Canvas*>& live();
    ~Canvas() override;
    void onEnable() override;
    void onDisable() override;
    void inspect(Inspector& out) const override;
};

} // namespace zen
