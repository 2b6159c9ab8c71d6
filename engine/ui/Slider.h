// Slider: a value between min and max set by pressing or dragging along the slider's rect.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zen {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Slider();

    float minValue = 0.f, maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // moved to the value
    Event<float> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); fires onValueChanged on a change when notify is set.
    void setValue(float v, bool notify = true);
    [[nodiscard]] float normalizedValue() const;

    [[nodiscard]] bool handlesDrag() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void onEnable() override { refresh(); }
    void inspect(Inspector& out) const override;

private:
    void setFromPointer(const PointerEvent& e);
    void refresh();
    float value_ = 0.f;
};

} // namespace zen
