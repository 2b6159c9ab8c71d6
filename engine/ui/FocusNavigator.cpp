#include "engine/ui/FocusNavigator.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

constexpr float kStickPress = 0.6f, kStickRelease = 0.35f;
constexpr float kStickFirstRepeat = 0.4f, kStickRepeat = 0.16f;
constexpr float kRingGap = 6.f, kRingWidth = 4.f;
constexpr size_t kHistory = 16;

// A layer that covers (nearly) the whole screen and takes the pointer: what lies under it is out of
// reach for a finger, so it is for the focus too.
bool coversScreen(const UiNode& n, const std::vector<UiComponent*>& parts, vec2 screen) {
    const UiRect shown = n.clip.intersect(n.screen);
    if (shown.size().x < screen.x * 0.98f || shown.size().y < screen.y * 0.98f)
        return false;
    for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i)
        if (Graphic* g = parts[i]->asGraphic(); g && g->raycastTarget && g->isActiveAndEnabled())
            return true;
    return false;
}

// Inside a scroll view the focus may go to what is scrolled out of sight: the view follows it.
ScrollView* scrollViewAbove(SceneObject& o) {
    for (SceneObject* p = o.parent(); p; p = p->parent()) {
        if (auto* sv = p->get<ScrollView>(); sv && sv->isActiveAndEnabled())
            return sv;
        if (p->get<Canvas>())
            break;
    }
    return nullptr;
}

bool takesFocus(const Selectable& s) {
    // A scroll bar is moved with the list it belongs to, never on its own.
    return s.interactable && s.isActiveAndEnabled() && !s.isDestroyed() &&
           dynamic_cast<const ScrollBar*>(&s) == nullptr;
}

} // namespace

Selectable* FocusNavigator::focused() const {
    return dynamic_cast<Selectable*>(focused_.get());
}

void FocusNavigator::focus(Selectable* target, bool show) {
    if (Selectable* was = focused(); was && was != target) {
        std::erase_if(history_, [was](const Ref<Component>& r) { return !r || r.get() == was; });
        history_.emplace_back(was);
        if (history_.size() > kHistory)
            history_.erase(history_.begin());
    }
    focused_ = target ? Ref<Component>(target) : Ref<Component>();
    shown_ = target && show;
}

void FocusNavigator::clear() {
    focused_.reset();
    history_.clear();
    shown_ = false;
    candidates_.clear();
}

void FocusNavigator::collect(const std::vector<UiNode>& nodes, const std::vector<UiComponent*>& parts,
                             vec2 screen) {
    candidates_.clear();
    size_t from = 0;
    for (size_t i = nodes.size(); i-- > 0;)
        if (coversScreen(nodes[i], parts, screen)) {
            from = i;
            break;
        }
    // A canvas that asks for the arrow keys does so for its dialogs too.
    arrowsWhileHidden = false;
    for (const UiNode& n : nodes)
        for (uint32_t k = n.partsBegin; k < n.partsEnd; ++k)
            if (Canvas* c = parts[k]->asCanvas(); c && c->arrowKeysNavigate)
                arrowsWhileHidden = true;
    for (size_t i = from; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        for (uint32_t k = n.partsBegin; k < n.partsEnd; ++k) {
            auto* s = dynamic_cast<Selectable*>(parts[k]);
            if (!s || !takesFocus(*s) || n.screen.size().x <= 0.f || n.screen.size().y <= 0.f)
                continue;
            const UiRect shown = n.clip.intersect(n.screen);
            const bool visible = shown.size().x > 0.f && shown.size().y > 0.f;
            if (visible || scrollViewAbove(*n.object))
                candidates_.push_back({s, &n});
            break;
        }
    }
}

const FocusNavigator::Candidate* FocusNavigator::current() const {
    const Selectable* f = focused();
    for (const Candidate& c : candidates_)
        if (c.selectable == f)
            return &c;
    return nullptr;
}

void FocusNavigator::step(int delta) {
    if (candidates_.empty())
        return;
    // The order the screen was built in, which is how a page reads: a list scrolling under fixed
    // buttons would shuffle an order taken from where things are on screen.
    std::vector<const Candidate*> order;
    for (const Candidate& c : candidates_)
        order.push_back(&c);
    const Candidate* now = current();
    auto it = std::find(order.begin(), order.end(), now);
    const auto n = static_cast<long>(order.size());
    long at = it == order.end() ? (delta > 0 ? -1 : 0) : static_cast<long>(it - order.begin());
    at = ((at + delta) % n + n) % n;
    focus(order[static_cast<size_t>(at)]->selectable);
}

void FocusNavigator::regain() {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        for (const Candidate& c : candidates_)
            if (c.selectable == it->get()) {
                focus(c.selectable);
                return;
            }
    step(1); // the lost one goes into the history, to come back to when this layer closes
}

void FocusNavigator::move(vec2 d) {
    const Candidate* now = current();
    if (!now) {
        step(1);
        return;
    }
    const vec2 from = now->node->screen.center();
    const Candidate* best = nullptr;
    float bestScore = 0.f;
    for (const Candidate& c : candidates_) {
        if (&c == now)
            continue;
        const vec2 v = c.node->screen.center() - from;
        const float along = glm::dot(v, d);
        if (along <= 1.f)
            continue;
        const float across = std::abs(v.x * d.y - v.y * d.x);
        // Straight ahead first: a step aside costs twice a step forward.
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best)
        focus(best->selectable);
}

void FocusNavigator::activate() {
    Selectable* s = focused();
    if (!s || !takesFocus(*s))
        return;
    if (auto* b = dynamic_cast<Button*>(s))
        b->click();
    else if (auto* t = dynamic_cast<Toggle*>(s))
        t->setIsOn(!t->isOn());
    else if (auto* f = dynamic_cast<InputField*>(s)) {
        if (UiSystem* ui = UiSystem::current())
            ui->setFocus(f);
    }
}

void FocusNavigator::reveal(const UiNode& node, const std::vector<UiNode>& nodes) {
    ScrollView* sv = scrollViewAbove(*node.object);
    if (!sv)
        return;
    for (const UiNode& n : nodes)
        if (n.object == &sv->object()) {
            sv->reveal(node.screen, n.screen, node.scale);
            return;
        }
}

std::optional<vec2> FocusNavigator::stickDirection(InputSystem& input, float dt) {
    const vec2 s = input.stick(0);
    const float len = glm::length(s);
    if (len < kStickRelease) {
        stickHeld_ = vec2(0.f);
        return std::nullopt;
    }
    if (len < kStickPress && stickHeld_ == vec2(0.f))
        return std::nullopt;
    const vec2 dir =
        std::abs(s.x) > std::abs(s.y) ? vec2(s.x > 0.f ? 1.f : -1.f, 0.f) : vec2(0.f, s.y > 0.f ? 1.f : -1.f);
    if (dir != stickHeld_) {
        stickHeld_ = dir;
        stickWait_ = kStickFirstRepeat;
        return dir;
    }
    stickWait_ -= dt;
    if (stickWait_ > 0.f)
        return std::nullopt;
    stickWait_ = kStickRepeat;
    return dir;
}

void FocusNavigator::update(InputSystem& input, const std::vector<UiNode>& nodes,
                            const std::vector<UiComponent*>& parts, vec2 screen, float dt) {
    collect(nodes, parts, screen);
    if (input.buttonDown(0) || !input.touches().empty())
        shown_ = false; // the pointer is in use: the ring would only be in the way
    // The focus left with its panel: back to what had it before, or into whatever is on top now.
    if (shown_ && focused_ && !current())
        regain();

    const bool shift = input.keyHeld(KeyCode::LeftShift) || input.keyHeld(KeyCode::RightShift);
    const bool arrows = shown() || arrowsWhileHidden;
    std::optional<vec2> dir;
    if (input.keyDown(KeyCode::Up))
        dir = vec2(0.f, 1.f);
    else if (input.keyDown(KeyCode::Down))
        dir = vec2(0.f, -1.f);
    else if (input.keyDown(KeyCode::Left))
        dir = vec2(-1.f, 0.f);
    else if (input.keyDown(KeyCode::Right))
        dir = vec2(1.f, 0.f);
    if (!dir)
        dir = stickDirection(input, dt);
    else
        stickHeld_ = vec2(0.f);

    bool moved = false;
    // Tab, or a gamepad's Start, shows the focus anywhere; a toy's own keys stay the toy's until then.
    if (input.keyDown(KeyCode::Tab) || input.keyDown(KeyCode::GamepadStart)) {
        if (!shown() && current())
            shown_ = true; // the first press shows where the focus is
        else
            step(shift ? -1 : 1);
        moved = true;
    } else if (dir && arrows) {
        auto* slider = dynamic_cast<Slider*>(focused());
        const bool sideways = dir->y == 0.f;
        if (shown() && slider && sideways && current()) {
            // Left and right set a focused slider in tenths, as a drag would.
            const float stepSize = (slider->maxValue - slider->minValue) * 0.1f;
            slider->setValue(slider->value() + dir->x * stepSize);
        } else if (!shown() && current()) {
            shown_ = true;
        } else {
            move(*dir);
        }
        moved = true;
    } else if (shown() && (input.keyDown(KeyCode::Return) || input.keyDown(KeyCode::Space) ||
                           input.keyDown(KeyCode::GamepadA))) {
        activate();
    }
    if (moved && !current())
        step(1);
    if (moved)
        shown_ = current() != nullptr;
    if (const Candidate* c = current(); c && shown_)
        reveal(*c->node, nodes);
}

void FocusNavigator::paint(UiPainter& painter, const std::vector<UiNode>& nodes) const {
    if (!shown())
        return;
    const Selectable* s = focused();
    for (const UiNode& n : nodes) {
        if (n.object != &s->object())
            continue;
        const UiRect shown = n.clip.intersect(n.screen);
        if (shown.size().x <= 0.f || shown.size().y <= 0.f)
            return;
        const float gap = kRingGap * n.scale, width = kRingWidth * n.scale;
        const UiRect ring{n.screen.min - vec2(gap + width), n.screen.max + vec2(gap + width)};
        float radius = ui::metrics::kButtonRadius * n.scale;
        if (const Graphic* g = s->object().get<Graphic>())
            if (const auto* img = dynamic_cast<const Image*>(g))
                radius = img->cornerRadius * n.scale;
        painter.setClip(n.clip);
        painter.ring(ring, radius + gap + width, width, ui::palette::kPrimary);
        return;
    }
}

} // namespace zen
