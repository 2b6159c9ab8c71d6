/*
 * Converts between anchor settings and rectangles. stretch and place fill in the fields, and
 * rectIn reads them back against a parent rect without storing the result.
 */
#include "engine/ui/RectTransform.h"

namespace zen {

RectTransform& RectTransform::stretch(vec4 insets) {
    anchorMin = vec2(0.f);
    anchorMax = vec2(1.f);
    pivot = vec2(0.5f);
    // The size is relative to the anchor span. With left 10 and right 30 in a parent 200 wide,
    // sizeDelta.x is -40 and the position -10, so rectIn gives 10 to 170.
    sizeDelta = vec2(-(insets.x + insets.z), -(insets.y + insets.w));
    anchoredPosition = vec2((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f);
    return *this;
}

RectTransform& RectTransform::place(vec2 anchor, vec2 position, vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    vec2 ps = parent.size();
    vec2 a0 = parent.min + ps * anchorMin;
    vec2 a1 = parent.min + ps * anchorMax;
    vec2 size = (a1 - a0) + sizeDelta;
    vec2 pivotAt = glm::mix(a0, a1, pivot) + anchoredPosition;
    UiRect r;
    r.min = pivotAt - size * pivot;
    r.max = r.min + size;
    return r;
}

} // namespace zen
