// Graphic: the base of UI elements that draw (images, labels); PointerTarget: the interface of
// elements that take presses and drags (buttons, sliders, scroll views).
#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/UiPainter.h"

namespace zen {

class RectTransform;

// One laid-out element, valid for the pass that made it.
struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;         // null for plain objects that pass their parent's rect on
    UiRect screen;                         // screen pixels
    UiRect clip;                           // what of it may show
    float scale = 1.f;                     // screen pixels per canvas unit, press bounces included
    uint32_t partsBegin = 0, partsEnd = 0; // its UI components in the system's list
};

class Graphic : public UiComponent {
public:
    [[nodiscard]] Graphic* asGraphic() override { return this; }
    vec4 color{1.f};
    // Multiplied with `color`; selectables drive it for their press and disabled looks.
    vec4 tint{1.f};
    // Catches the pointer (and keeps it from the world) where it is drawn.
    bool raycastTarget = true;

    [[nodiscard]] vec4 drawnColor() const { return color * tint; }
    // Drawn this frame: enabled, on an active object, and not fully transparent.
    [[nodiscard]] bool visible() const;
    virtual void paint(UiPainter& painter, const UiNode& node) = 0;
};

struct PointerEvent {
    int fingerId = 0;
    vec2 position{0.f};      // screen pixels
    vec2 pressPosition{0.f}; // where this press began
    vec2 delta{0.f};         // since the last event of this press
    bool inside = false;     // over the target (nothing else on top of it)
    float scale = 1.f;       // screen pixels per canvas unit of the target
    UiRect rect;             // the target's screen rect
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // False lets the press pass on to the element's parents (a disabled button in a list).
    [[nodiscard]] virtual bool acceptsPointer() const { return true; }
    // Elements that drag themselves (sliders, scroll views) keep a moving press; others hand it
    // to the nearest parent that drags once it moves past the drag threshold.
    [[nodiscard]] virtual bool handlesDrag() const { return false; }
    virtual void pointerDown(const PointerEvent& e) { (void)e; }
    virtual void pointerDrag(const PointerEvent& e) { (void)e; }
    virtual void pointerUp(const PointerEvent& e) { (void)e; }
    virtual void pointerCancel() {}
    virtual void scrollWheel(float dy) { (void)dy; }
};

// Called every frame with unscaled time, so UI motion goes on while the game is paused.
class UiAnimated {
public:
    virtual ~UiAnimated() = default;
    virtual void animate(float dt) = 0;
};

} // namespace zen
