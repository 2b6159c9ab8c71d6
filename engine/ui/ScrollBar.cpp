/*
 * Maps a press or drag along the track to a value, and the value and size back to the handle's
 * anchors. A press records where the handle was caught, and valueAt subtracts that on every later
 * move. Setters refresh the handle before listeners run.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace zen {

ScrollBar::ScrollBar() {
    bounce = false;
}

void ScrollBar::setValue(float v, bool notify) {
    v = std::isnan(v) ? 0.f : clamp01(v);
    bool changed = v != value_;
    value_ = v;
    refresh();
    if (changed && notify)
        onValueChanged.invoke(v);
}

void ScrollBar::setSize(float s) {
    size_ = std::isnan(s) ? 1.f : std::clamp(s, 0.05f, 1.f);
    refresh();
}

float ScrollBar::valueAt(const PointerEvent& e) const {
    int a = direction == Direction::BottomToTop ? 1 : 0;
    float len = e.rect.size()[a];
    float handle = len * size_;
    float free = len - handle;
    if (free <= 0.f)
        return 0.f;
    // The handle's centre travels over the free length only. On a 100 pixel track with size 0.2, a
    // track press at 50 gives (50 - 10) / 80 = 0.5.
    return clamp01((e.position[a] - grab_ - e.rect.min[a] - handle * 0.5f) / free);
}

void ScrollBar::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    if (!interactable)
        return;
    int a = direction == Direction::BottomToTop ? 1 : 0;
    float len = e.rect.size()[a];
    float handleCentre = e.rect.min[a] + len * (value_ * (1.f - size_) + size_ * 0.5f);
    // With that track at value 0 the centre is 10; a press at 15 stores a grab of 5, so the value
    // stays 0 instead of jumping.
    float offset = e.position[a] - handleCentre;
    // On the handle it is dragged from where it was caught; on the track it jumps under the finger.
    grab_ = std::abs(offset) <= len * size_ * 0.5f ? offset : 0.f;
    dragging_ = true;
    setValue(valueAt(e));
}

void ScrollBar::pointerDrag(const PointerEvent& e) {
    Selectable::pointerDrag(e);
    if (dragging_)
        setValue(valueAt(e));
}

void ScrollBar::pointerUp(const PointerEvent& e) {
    dragging_ = false;
    Selectable::pointerUp(e);
}

void ScrollBar::pointerCancel() {
    dragging_ = false;
    Selectable::pointerCancel();
}

void ScrollBar::refresh() {
    RectTransform* h = handleRect.get();
    if (!h)
        return;
    int a = direction == Direction::BottomToTop ? 1 : 0;
    float start = value_ * (1.f - size_);
    // Value 0.5 and size 0.2 anchor the handle from 0.4 to 0.6. Across the track its sizeDelta and
    // position are left alone, so margins set there survive.
    h->anchorMin = vec2(0.f);
    h->anchorMax = vec2(1.f);
    h->anchorMin[a] = start;
    h->anchorMax[a] = start + size_;
    h->sizeDelta[a] = 0.f;
    h->anchoredPosition[a] = 0.f;
}

void ScrollBar::inspect(Inspector& out) const {
    out.field("value", value_);
    out.field("size", size_);
}

} // namespace zen
