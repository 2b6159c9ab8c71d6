// RectTransform: where a UI element sits inside its parent's rect (anchors, pivot, anchored
// position, size delta, in canvas units). The UI system writes the screen rect at each layout.
#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/UiPainter.h"

namespace zen {

class RectTransform : public UiComponent {
public:
    [[nodiscard]] RectTransform* asRect() override { return this; }
    vec2 anchorMin{0.5f}, anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0.f};
    vec2 sizeDelta{100.f, 100.f};
    float scale = 1.f; // a visual scale about the pivot (press bounces); children follow it

    // Fills the parent, inset by left, bottom, right, top.
    RectTransform& stretch(vec4 insets = vec4(0.f));
    // Anchored at one point of the parent (0..1 each way) with this size; pivot at the same point.
    RectTransform& place(vec2 anchor, vec2 position, vec2 size);

    // The rect inside a parent rect, in the same units.
    [[nodiscard]] UiRect rectIn(const UiRect& parent) const;
    // From the last layout, in screen pixels; empty when not under an active canvas.
    [[nodiscard]] UiRect screenRect() const { return screenRect_; }
    [[nodiscard]] bool onScreen() const { return laidOut_; }
    // Screen pixels per canvas unit at the last layout.
    [[nodiscard]] float screenScale() const { return screenScale_; }
    // The parent rect (canvas units) at the last layout.
    [[nodiscard]] UiRect parentRect() const { return parentRect_; }

private:
    friend class UiSystem;
    UiRect screenRect_, parentRect_;
    float screenScale_ = 1.f;
    bool laidOut_ = false;
};

} // namespace zen
