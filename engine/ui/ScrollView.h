// ScrollView: drags a content rect larger than its viewport, with inertia and elastic limits, and
// clips what lies outside. The viewport is the content's parent (the scroll view or a child of it).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace zen {

class RectTransform;
class ScrollBar;

// Clips the descendants of its object to the object's rect.
class RectMask : public UiComponent {
public:
    [[nodiscard]] bool clipsChildren() const override { return true; }
};

class ScrollView : public UiComponent, public PointerTarget, public UiAnimated {
public:
    [[nodiscard]] PointerTarget* asPointerTarget() override { return this; }
    [[nodiscard]] UiAnimated* asAnimated() override { return this; }
    [[nodiscard]] bool clipsChildren() const override { return true; }
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    bool horizontal = false, vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f; // seconds to spring back from an overscroll
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40.f;  // canvas units per wheel step
    Ref<ScrollBar> horizontalScrollbar, verticalScrollbar;
    Event<vec2> onValueChanged;

    // 0..1 on each axis (0 at the left and the bottom), clamped while overscrolled.
    [[nodiscard]] vec2 normalizedPosition() const;
    void setNormalizedPosition(vec2 p);
    [[nodiscard]] vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = vec2(0.f); }
    // Scrolls the least that brings `child` (screen pixels) inside `view` (this view's screen rect);
    // `scale` is screen pixels per canvas unit of the content.
    void reveal(const UiRect& child, const UiRect& view, float scale);
    [[nodiscard]] bool dragging() const { return dragging_; }
    // How far the content lies outside its limits (canvas units; zero inside them).
    [[nodiscard]] vec2 overscroll() const { return -offsetFor(vec2(0.f)); }

    [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
    [[nodiscard]] bool handlesDrag() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;
    void scrollWheel(float dy) override;
    void animate(float dt) override;
    void onDisable() override;
    void inspect(Inspector& out) const override;

private:
    // What to add to the content position, moved by `delta`, to bring it back inside.
    [[nodiscard]] vec2 offsetFor(vec2 delta) const;
    [[nodiscard]] bool ready() const;
    void syncScrollbars();

    vec2 velocity_{0.f};
    vec2 pressPointer_{0.f}, pressContent_{0.f}, previous_{0.f};
    vec2 lastNormalized_{-1.f};
    bool dragging_ = false;
};

} // namespace zen
