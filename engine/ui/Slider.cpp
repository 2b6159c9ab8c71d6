/*
 * Maps a pointer position to a fraction along the slider's axis, then to a value, and shows that
 * value by moving anchors. Presses and drags go through setFromPointer() to setValue(), which
 * stores the value and refreshes the visuals before it notifies listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace zen {

Slider::Slider() {
    bounce = false;
}

void Slider::setValue(float v, bool notify) {
    // The limits may be given in descending order, but std::clamp needs lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and compare unequal even to itself, so every such call
    // would count as a change.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    refresh();
    if (changed && notify)
        onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // A descending range works too: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25. A range of
    // almost no width gives 0 instead of a division by zero.
    return std::abs(range) < 1e-9f ? 0.f : clamp01((value_ - minValue) / range);
}

void Slider::setFromPointer(const PointerEvent& e) {
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    int a = vertical ? 1 : 0;
    float len = e.rect.size()[a];
    if (len <= 0.f)
        return;
    float t = clamp01((e.position[a] - e.rect.min[a]) / len);
    // The fraction is measured from the rect's min edge, so a press a quarter of the way along a
    // right-to-left slider becomes 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        t = 1.f - t;
    setValue(lerp(minValue, maxValue, t));
}

void Slider::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    if (interactable)
        setFromPointer(e);
}

void Slider::pointerDrag(const PointerEvent& e) {
    Selectable::pointerDrag(e);
    if (interactable)
        setFromPointer(e);
}

void Slider::refresh() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int a = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        // Both anchors are reset first, so a change of direction leaves no old edge behind.
        // Reversed with t = 0.3, the fill spans 0.7 to 1.
        f->anchorMin = vec2(0.f);
        f->anchorMax = vec2(1.f);
        if (reversed)
            f->anchorMin[a] = 1.f - t;
        else
            f->anchorMax[a] = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[a] = h->anchorMax[a] = reversed ? 1.f - t : t;
        h->anchoredPosition[a] = 0.f;
    }
}

void Slider::inspect(Inspector& out) const {
    out.field("value", value_);
    out.field("interactable", interactable);
}

} // namespace zen
