/*
 * Scrolls a content rect inside its parent's rect by changing its anchoredPosition, the one value
 * that drags, the wheel, scroll bars, reveal() and coasting share. Drags, the wheel and reveal()
 * ask offsetFor() how far a move would leave the limits and correct by the answer. animate() then
 * applies spring and inertia, measures the drag's speed, syncs the bars and reports a changed
 * position, in that order. The limits come from the last layout, so drags, the wheel and animate()
 * wait until the content has one.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
// The drag's resistance past the limits: the further out, the less the content follows.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0.f)
        return 0.f;
    // Starts at 55 percent of the pull and flattens out, staying below viewSize: 100 units past
    // the end of a 400-unit view show as about 48.
    return (1.f - 1.f / (std::abs(over) * 0.55f / viewSize + 1.f)) * viewSize * (over < 0.f ? -1.f : 1.f);
}
} // namespace

bool ScrollView::ready() const {
    RectTransform* c = content.get();
    return c && c->onScreen();
}

// The correction that brings the content back inside the limits after a move by delta; zero while
// it is inside and on an axis that does not scroll. With a view of 0..100 and content at -40..160,
// a delta of 50 leaves a gap of 10 at the low end and gives -10.
vec2 ScrollView::offsetFor(vec2 delta) const {
    vec2 out(0.f);
    if (!ready() || movementType == Movement::Unrestricted)
        return out;
    RectTransform* c = content.get();
    UiRect view = c->parentRect();
    UiRect r = c->rectIn(view);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical))
            continue;
        float lo = r.min[a] + delta[a], hi = r.max[a] + delta[a];
        float extra = view.size()[a] - (hi - lo);
        if (extra > 0.f) { // smaller than the view: it rests where its pivot puts it
            lo -= extra * c->pivot[a];
            hi += extra * (1.f - c->pivot[a]);
        }
        float minOff = view.min[a] - lo, maxOff = view.max[a] - hi;
        if (minOff < -0.001f)
            out[a] = minOff;
        else if (maxOff > 0.001f)
            out[a] = maxOff;
    }
    return out;
}

// child and view are in screen pixels, hence the division by scale at the end. A child at 5 in a
// view starting at 0 moves by 11, to the 16-pixel margin; one too large for the view is centred. A
// drag in progress wins.
void ScrollView::reveal(const UiRect& child, const UiRect& view, float scale) {
    RectTransform* c = content.get();
    if (!c || scale <= 0.f || dragging_)
        return;
    constexpr float kMargin = 16.f; // pixels: the focus ring around the child shows too
    vec2 move(0.f);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical))
            continue;
        if (child.size()[a] + 2.f * kMargin >= view.size()[a])
            move[a] = view.center()[a] - child.center()[a];
        else if (child.min[a] - kMargin < view.min[a])
            move[a] = view.min[a] - (child.min[a] - kMargin);
        else if (child.max[a] + kMargin > view.max[a])
            move[a] = view.max[a] - (child.max[a] + kMargin);
    }
    if (move == vec2(0.f))
        return;
    c->anchoredPosition += move / scale;
    c->anchoredPosition += offsetFor(vec2(0.f)); // never past the ends of the list
    velocity_ = vec2(0.f);
}

// 0 means the content's low edge (left or bottom) meets the view's, 1 the high edge: content at
// -50..150 in a view of 0..100 gives 0.5. Before layout it answers with the last measured value,
// or zero when that is negative, meaning none yet.
vec2 ScrollView::normalizedPosition() const {
    if (!ready())
        return lastNormalized_.x < 0.f ? vec2(0.f) : lastNormalized_;
    RectTransform* c = content.get();
    UiRect view = c->parentRect();
    UiRect r = c->rectIn(view);
    vec2 out(0.f);
    for (int a = 0; a < 2; ++a) {
        float range = r.size()[a] - view.size()[a];
        out[a] =
            range <= 0.f ? (view.min[a] > r.min[a] ? 1.f : 0.f) : clamp01((view.min[a] - r.min[a]) / range);
    }
    return out;
}

void ScrollView::setNormalizedPosition(vec2 p) {
    if (!ready())
        return;
    RectTransform* c = content.get();
    UiRect view = c->parentRect();
    UiRect r = c->rectIn(view);
    for (int a = 0; a < 2; ++a) {
        float range = r.size()[a] - view.size()[a];
        if (range <= 0.f)
            continue;
        float want = view.min[a] - clamp01(p[a]) * range;
        c->anchoredPosition[a] += want - r.min[a];
    }
    velocity_ = vec2(0.f);
}

void ScrollView::pointerDown(const PointerEvent& e) {
    if (!ready())
        return;
    dragging_ = true;
    velocity_ = vec2(0.f);
    // The drag is measured from here and not from the last event, so the resistance past the
    // limits does not pile up.
    pressPointer_ = e.position;
    pressContent_ = content->anchoredPosition;
}

void ScrollView::pointerDrag(const PointerEvent& e) {
    if (!dragging_ || !ready())
        return;
    RectTransform* c = content.get();
    vec2 move = (e.position - pressPointer_) / std::max(e.scale, 1e-6f);
    if (!horizontal)
        move.x = 0.f;
    if (!vertical)
        move.y = 0.f;
    vec2 pos = pressContent_ + move;
    vec2 offset = offsetFor(pos - c->anchoredPosition);
    pos += offset;
    if (movementType == Movement::Elastic) {
        vec2 viewSize = c->parentRect().size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f)
                pos[a] -= rubberDelta(offset[a], viewSize[a]);
    }
    c->anchoredPosition = pos;
}

void ScrollView::pointerUp(const PointerEvent&) {
    dragging_ = false;
}
void ScrollView::pointerCancel() {
    dragging_ = false;
}

void ScrollView::scrollWheel(float dy) {
    if (!ready())
        return;
    RectTransform* c = content.get();
    vec2 d = vertical ? vec2(0.f, -dy * scrollSensitivity) : vec2(dy * scrollSensitivity, 0.f);
    // The correction is added in the same step, so the wheel stops at the ends even in elastic
    // mode.
    c->anchoredPosition += d + offsetFor(d);
    velocity_ = vec2(0.f);
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = vec2(0.f);
}

void ScrollView::animate(float dt) {
    if (!ready() || dt <= 0.f)
        return;
    RectTransform* c = content.get();
    vec2 pos = c->anchoredPosition;
    vec2 offset = offsetFor(vec2(0.f));
    if (!dragging_ && (offset != vec2(0.f) || velocity_ != vec2(0.f))) {
        for (int a = 0; a < 2; ++a) {
            if (movementType == Movement::Elastic && offset[a] != 0.f) {
                float v = velocity_[a];
                pos[a] = smoothDamp(pos[a], pos[a] + offset[a], v, elasticity, dt);
                velocity_[a] = std::abs(v) < 1.f ? 0.f : v;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second; raising it to dt
                // makes the slowdown independent of the frame rate.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.f)
                    velocity_[a] = 0.f;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        if (movementType == Movement::Clamped)
            pos += offsetFor(pos - c->anchoredPosition);
        c->anchoredPosition = pos;
    }
    if (dragging_ && inertia) {
        vec2 v = (c->anchoredPosition - previous_) / dt;
        // Smoothed over recent frames: at 60 frames a second each new measurement counts for a
        // sixth, and from 0.1 s upwards it replaces the old speed.
        velocity_ = glm::mix(velocity_, v, std::min(dt * 10.f, 1.f));
    }
    previous_ = c->anchoredPosition;
    syncScrollbars();
    vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        bool first = lastNormalized_.x < 0.f;
        lastNormalized_ = n;
        if (!first)
            onValueChanged.invoke(n);
    }
}

void ScrollView::syncScrollbars() {
    RectTransform* c = content.get();
    UiRect view = c->parentRect();
    UiRect r = c->rectIn(view);
    ScrollBar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        ScrollBar* b = bars[a];
        if (!b)
            continue;
        if (b->dragging()) { // the bar leads while it is held
            vec2 n = normalizedPosition();
            n[a] = b->value();
            setNormalizedPosition(n);
            continue;
        }
        // Content of 400 in a view of 100 gives 0.25; 50 units past an end shrink that to about
        // 0.17.
        float size = r.size()[a] > 0.f ? view.size()[a] / r.size()[a] : 1.f;
        // An overscroll shrinks the handle, as the content pokes out of the view.
        size *= view.size()[a] / (view.size()[a] + std::abs(offsetFor(vec2(0.f))[a]));
        b->setSize(size);
        // false keeps the bar from announcing a value that came from the view.
        b->setValue(normalizedPosition()[a], false);
    }
}

void ScrollView::inspect(Inspector& out) const {
    out.field("normalizedPosition", normalizedPosition());
}

} // namespace zen
