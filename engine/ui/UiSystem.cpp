/*
 * Lays out the UI trees, paints them into a draw list and sends touches, wheel and keys to the
 * elements concerned. layout() flattens the canvases into nodes_, parents before children and
 * lower sort orders first, with a node's components as a range of parts_. Painting walks that list
 * forwards and picking walks it backwards, so what is painted last is hit first. pollInput(),
 * tweens() and rebuild() lay out afresh before they use the list, while frameDrawList() reuses the
 * painted result as long as the frame number stays the same. A Press follows one finger from touch
 * down to release and holds the element that gets its pointer events.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace zen {

struct UiSystem::Press {
    int finger = 0;
    // pressAt stays fixed for the whole press; last is updated only at the end of move(), so
    // eventFor() can take the step since the previous event from it.
    vec2 pressAt{0.f}, last{0.f};
    bool ui = false;       // began over the UI (and is captured)
    bool dragging = false; // handed to a parent that drags
    // Empty when the press hit nothing that takes pointers; the press is still kept so that the
    // finger counts as known in route().
    Ref<Component> target;
};

namespace {
// The rects marked by the latest layout, kept so the next one can unmark those that have since
// left the tree. They are held by Ref because an element may be destroyed between two layouts.
std::vector<Ref<RectTransform>>& laidRects() {
    static std::vector<Ref<RectTransform>> rects;
    return rects;
}

// The nearest element at or above `from` that takes the press (and drags, when asked).
Component* handlerAbove(SceneObject* from, bool needsDrag) {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            auto* pt = dynamic_cast<PointerTarget*>(&c);
            if (pt && !c.isDestroyed() && c.isActiveAndEnabled() && pt->acceptsPointer() &&
                (!needsDrag || pt->handlesDrag()))
                return &c;
        }
        // Checked after the canvas object's own components, so they can still take the press, but
        // the search does not go on into whatever holds a nested canvas.
        if (o->get<Canvas>())
            break;
    }
    return nullptr;
}
} // namespace

// Defined here rather than in the class because the list of presses needs the complete Press type
// to be built and destroyed.
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<UiSystem>() : nullptr;
}

// Rebuilds nodes_ and parts_ from nothing, so node pointers and part indices taken earlier are
// void after a call. Without an engine both lists stay empty.
void UiSystem::layout() {
    for (auto& r : laidRects())
        if (RectTransform* rt = r.get())
            rt->laidOut_ = false;
    laidRects().clear();
    nodes_.clear();
    parts_.clear();
    Engine* e = Engine::currentOrNull();
    if (!e)
        return;
    // A canvas inside another one is laid out as part of it.
    canvases_.clear();
    for (Canvas* c : Canvas::live()) {
        SceneObject* p = c->object().parent();
        if (&c->object().scene().engine() == e && !c->isDestroyed() && !(p && p->getInParent<Canvas>()))
            canvases_.push_back(c);
    }
    // Few canvases: an insertion sort keeps equal orders as they came and, unlike stable_sort,
    // needs no buffer.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t k = i; k > 0 && canvases_[k - 1]->sortOrder > canvases_[k]->sortOrder; --k)
            std::swap(canvases_[k - 1], canvases_[k]);
    for (Canvas* c : canvases_) {
        float scale = c->scaleFor(screen_);
        // Layout works in canvas units and converts to pixels per node: a 1920x1080 screen at
        // scale 1.5 gives a 1280x720 unit rect.
        UiRect units{vec2(0.f), screen_ / scale};
        layoutTree(c->object(), units, vec2(0.f), scale, UiRect{vec2(0.f), screen_});
    }
}

// Appends `o` and then its subtree. A point u in canvas units lands on the screen at offset + u *
// scale, and both values are passed down, so a scaled element carries its children with it. An
// inactive or destroyed object drops out together with its whole subtree.
void UiSystem::layoutTree(SceneObject& o, const UiRect& parentUnits, vec2 offset, float scale,
                          const UiRect& clip) {
    if (!o.activeInHierarchy() || o.isDestroyed())
        return;
    // The range is closed before the recursion below, so a node's parts are contiguous and never
    // include those of its children.
    auto begin = static_cast<uint32_t>(parts_.size());
    RectTransform* rt = nullptr;
    bool root = false, clips = false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        auto* u = c.isDestroyed() ? nullptr : dynamic_cast<UiComponent*>(&c);
        if (!u)
            continue;
        parts_.push_back(u);
        if (!rt)
            rt = u->asRect();
        root |= u->asCanvas() != nullptr;
        clips |= u->clipsChildren();
    }
    // An object with a canvas, or without a rect, fills its parent's rect unchanged.
    UiRect units = rt && !root ? rt->rectIn(parentUnits) : parentUnits;
    if (rt && rt->scale != 1.f && !root) {
        vec2 pivotAt = units.min + units.size() * rt->pivot;
        // Shifts the offset so the pivot keeps its place on the screen. With offset 0, scale 2,
        // the pivot at 100 and an own scale of 0.5, the offset becomes 2 * 100 * 0.5 = 100 and the
        // scale 1, so the pivot is still at 200. The offset must be computed before scale changes.
        offset += scale * pivotAt * (1.f - rt->scale);
        scale *= rt->scale;
    }
    UiRect screen{offset + units.min * scale, offset + units.max * scale};
    if (rt) {
        rt->screenRect_ = screen;
        rt->parentRect_ = parentUnits;
        rt->screenScale_ = scale;
        rt->laidOut_ = true;
        laidRects().push_back(rt);
    }
    nodes_.push_back({&o, rt, screen, clip, scale, begin, static_cast<uint32_t>(parts_.size())});
    // The node itself keeps the clip it inherited; only its children are cut to its rect. Since
    // clips are intersected on the way down, a nested one can only shrink.
    UiRect childClip = clips ? clip.intersect(screen) : clip;
    for (size_t i = 0; i < o.childCount(); ++i)
        layoutTree(o.child(i), units, offset, scale, childClip);
}

const DrawList2D& UiSystem::rebuild() {
    builtFrame_ = Time::frameCount();
    layout();
    // A font atlas that grows while painting voids the glyphs placed before: paint again (it grows
    // at most a couple of times, up to its largest size).
    for (int attempt = 0; attempt < 4; ++attempt) {
        const uint64_t resets = Font::atlasResets();
        drawList_.clear();
        for (const UiNode& n : nodes_) {
            UiRect vis = n.clip.intersect(n.screen);
            if (vis.size().x <= 0.f || vis.size().y <= 0.f)
                continue; // clipped away (a label's caret may poke out, but not out of its clip)
            painter_.setClip(n.clip);
            for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i)
                if (Graphic* g = parts_[i]->asGraphic(); g && g->isActiveAndEnabled())
                    g->paint(painter_, n);
        }
        // The navigator paints last, over all the nodes and clipped only by the screen.
        painter_.setClip(UiRect{vec2(0.f), screen_});
        navigator_.paint(painter_, nodes_);
        if (Font::atlasResets() == resets)
            break;
    }
    return drawList_;
}

void UiSystem::render() {
    if (paintEveryFrame)
        (void)frameDrawList();
}

// Paints on the first call in a frame and returns the same list for later ones, so a change made
// after that call shows up in the next frame.
const DrawList2D& UiSystem::frameDrawList() {
    return builtFrame_ == Time::frameCount() ? drawList_ : rebuild();
}

// Linear search; the result points into nodes_ and lasts only until the next layout().
const UiNode* UiSystem::nodeOf(const SceneObject& o) const {
    for (const UiNode& n : nodes_)
        if (n.object == &o)
            return &n;
    return nullptr;
}

namespace {
// Returns the topmost object at `p` by walking the paint order backwards. An object counts only if
// an active graphic of its own is a raycast target, so plain containers let the point through to
// what lies behind.
SceneObject* pick(const std::vector<UiNode>& nodes, const std::vector<UiComponent*>& parts, vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->clip.contains(p) || !it->screen.contains(p))
            continue;
        for (uint32_t i = it->partsBegin; i < it->partsEnd; ++i)
            if (Graphic* g = parts[i]->asGraphic(); g && g->raycastTarget && g->isActiveAndEnabled())
                return it->object;
    }
    return nullptr;
}
} // namespace

SceneObject* UiSystem::hitTest(vec2 p) {
    layout();
    return pick(nodes_, parts_, p);
}

// Gives the centre of the element in screen pixels, or nothing if it is not laid out, has no rect
// or has its centre clipped away. It does not check whether another element covers that point.
std::optional<vec2> UiSystem::locate(SceneObject& o) {
    layout();
    const UiNode* n = nodeOf(o);
    if (!n || !n->rect)
        return std::nullopt;
    vec2 c = n->screen.center();
    if (!n->clip.contains(c))
        return std::nullopt;
    return c;
}

std::optional<vec2> locateUi(SceneObject& o) {
    UiSystem* ui = UiSystem::current();
    return ui ? ui->locate(o) : std::nullopt;
}

InputField* UiSystem::focus() const {
    return dynamic_cast<InputField*>(focus_.get());
}

void UiSystem::setFocus(InputField* f) {
    InputField* old = focus();
    if (old == f)
        return;
    // Changed before either field is told, so focus() already gives the new field inside
    // deactivate() and activate().
    focus_ = f ? Ref<Component>(f) : Ref<Component>();
    if (old)
        old->deactivate();
    if (f)
        f->activate();
}

// Must run before p.last is moved on, or delta would be zero. The rect and scale keep their
// defaults if the target is not in the current layout.
PointerEvent UiSystem::eventFor(const Press& p, Component& target, vec2 at) const {
    PointerEvent e;
    e.fingerId = p.finger;
    e.position = at;
    e.pressPosition = p.pressAt;
    e.delta = at - p.last;
    SceneObject& obj = target.object();
    SceneObject* top = pick(nodes_, parts_, at);
    // A hit on a descendant counts too, so a label on top of a button does not make the button
    // lose the finger.
    e.inside = top && (top == &obj || top->isChildOf(obj));
    if (const UiNode* n = nodeOf(obj)) {
        e.rect = n->screen;
        e.scale = n->scale;
    }
    return e;
}

void UiSystem::press(InputSystem& input, int finger, vec2 at) {
    Press p;
    p.finger = finger;
    p.pressAt = p.last = at;
    SceneObject* hit = pick(nodes_, parts_, at);
    Component* handler = hit ? handlerAbove(hit, false) : nullptr;
    // Pressing anywhere but on the focused field ends the typing, and does so before the new
    // handler gets its pointerDown().
    if (InputField* f = focus(); f && f != handler)
        setFocus(nullptr);
    if (hit) {
        // Any UI hit captures the finger, even when no handler takes the press.
        input.capture(finger);
        p.ui = true;
        if (handler) {
            p.target = handler;
            dynamic_cast<PointerTarget*>(handler)->pointerDown(eventFor(p, *handler, at));
        }
    }
    presses_.push_back(p);
}

void UiSystem::move(int finger, vec2 at) {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
    if (it == presses_.end())
        return;
    Component* target = it->target.get();
    if (target) {
        auto* pt = dynamic_cast<PointerTarget*>(target);
        // Only a target that does not drag itself can lose the press, and only once the finger is
        // farther than dragThreshold from where it went down, however slowly it got there.
        if (!it->dragging && !pt->handlesDrag() && glm::length(at - it->pressAt) > dragThreshold) {
            // A button in a list: once the finger travels, the list scrolls instead.
            if (Component* dragger = handlerAbove(target->object().parent(), true)) {
                pt->pointerCancel();
                it->target = dragger;
                it->dragging = true;
                target = dragger;
                pt = dynamic_cast<PointerTarget*>(dragger);
                Press start = *it;
                // The new target sees a normal start: a pointerDown() at the original press point
                // with zero delta, followed by the drag event below.
                start.last = start.pressAt;
                pt->pointerDown(eventFor(start, *dragger, it->pressAt));
            }
        }
        pt->pointerDrag(eventFor(*it, *target, at));
    }
    it->last = at;
}

void UiSystem::releaseFinger(int finger, vec2 at, bool canceled) {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
    if (it == presses_.end())
        return;
    // Copied and erased before the target is told, so a handler that leads to presses_ being
    // cleared does not invalidate what is used here.
    Press p = *it;
    presses_.erase(it);
    if (Component* target = p.target.get()) {
        auto* pt = dynamic_cast<PointerTarget*>(target);
        if (canceled)
            pt->pointerCancel();
        else
            pt->pointerUp(eventFor(p, *target, at));
    }
}

void UiSystem::route(InputSystem& input) {
    const std::vector<Touch>& touches = input.touches();
    for (const Touch& t : touches) {
        bool known = std::any_of(presses_.begin(), presses_.end(),
                                 [&](const Press& p) { return p.finger == t.fingerId; });
        switch (t.phase) {
        case TouchPhase::Began:
            if (!known)
                press(input, t.fingerId, t.position);
            else
                move(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (known)
                move(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!known && t.phase == TouchPhase::Ended) // down and up within one frame: a tap
                press(input, t.fingerId, t.position);
            else if (known)
                move(t.fingerId, t.position);
            releaseFinger(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
            break;
        }
    }
    // A finger that vanished without an end (the input was reset) cancels its press.
    for (size_t i = 0; i < presses_.size();) {
        int f = presses_[i].finger;
        if (std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == f; }))
            releaseFinger(f, presses_[i].last, true);
        else
            ++i;
    }

    if (float dy = input.scroll(); dy != 0.f)
        for (SceneObject* o = pick(nodes_, parts_, input.pointer()); o; o = o->parent())
            if (auto* sv = o->get<ScrollView>(); sv && sv->isActiveAndEnabled()) {
                sv->scrollWheel(dy);
                break;
            }

    if (InputField* f = focus(); f && f->isActiveAndEnabled()) {
        bool shift = input.keyHeld(KeyCode::LeftShift) || input.keyHeld(KeyCode::RightShift);
        for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
            // Read again for each key because a key press may move or end the focus; the remaining
            // keys go to whichever field has it then.
            InputField* now = focus();
            if (!now)
                break;
            if (input.keyDown(static_cast<KeyCode>(k)))
                now->keyPressed(static_cast<KeyCode>(k), shift);
        }
    } else if (focus_) {
        // The focused field is no longer active, so it is let go; pollInput() then finds no focus
        // and runs the navigator in the same frame.
        focus_.reset();
    }
}

void UiSystem::pollInput() {
    Engine* e = Engine::currentOrNull();
    InputSystem* input = e ? e->system<InputSystem>() : nullptr;
    // route() picks from nodes_, so the layout has to be current before any touch is handled.
    layout();
    if (!input)
        return;
    route(*input);
    // Typing into a field keeps every key; otherwise the navigation keys move the focus.
    if (!focus())
        navigator_.update(*input, nodes_, parts_, screen_, Time::unscaledDeltaTime());
}

void UiSystem::tweens() {
    layout();
    // Unscaled time keeps the UI moving when game time is slowed or paused.
    float dt = Time::unscaledDeltaTime();
    for (const UiNode& n : nodes_)
        for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i)
            if (UiAnimated* a = parts_[i]->asAnimated(); a && parts_[i]->isActiveAndEnabled())
                a->animate(dt);
}

void UiSystem::sceneWillUnload(Scene&) {
    // Presses and focus are dropped without pointerCancel() or deactivate(), so elements of the
    // old scene get no further calls from here.
    presses_.clear();
    focus_.reset();
    // A keyboard player stays one in the next scene: the ring comes back on its first key.
    navigator_.focus(nullptr, false);
}

} // namespace zen
