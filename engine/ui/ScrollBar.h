// ScrollBar: a handle along a track; value 0..1 (0 at the bottom or left), size is the handle's share.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zen {

class RectTransform;

class ScrollBar : public Selectable {
public:
    enum class Direction { BottomToTop, LeftToRight };
    ScrollBar();

    Direction direction = Direction::BottomToTop;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    void setValue(float v, bool notify = true);
    [[nodiscard]] float size() const { return size_; }
    void setSize(float s);
    [[nodiscard]] bool dragging() const { return dragging_; }

    [[nodiscard]] bool handlesDrag() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;
    void onEnable() override { refresh(); }
    void inspect(Inspector& out) const override;

private:
    void refresh();
    [[nodiscard]] float valueAt(const PointerEvent& e) const;
    float value_ = 0.f, size_ = 0.2f;
    float grab_ = 0.f; // where on the handle the press caught it, in pixels from its centre
    bool dragging_ = false;
};

} // namespace zen
