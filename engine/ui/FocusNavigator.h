// FocusNavigator: the keyboard and gamepad way through the UI. Tab and Shift+Tab (or a gamepad's
// Start) step through the selectables in the order the screen was built, the arrows (and a gamepad's
// pad or left stick) move to the nearest one that way, Return, Space or the pad's A press it. Only what
// lies above the topmost full-screen layer (a dimmed dialog, a full-screen ad) can take the focus, so
// it never wanders behind a panel.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <vector>

namespace zen {

class InputSystem;
class Selectable;

class FocusNavigator {
public:
    // Runs the frame's navigation keys over the laid-out nodes (draw order).
    void update(InputSystem& input, const std::vector<UiNode>& nodes, const std::vector<UiComponent*>& parts,
                vec2 screen, float dt);
    // The ring around the focused element, drawn over everything else.
    void paint(UiPainter& painter, const std::vector<UiNode>& nodes) const;

    [[nodiscard]] Selectable* focused() const;
    // Whether the ring is up: after a navigation key, until the pointer is used.
    [[nodiscard]] bool shown() const { return shown_ && focused(); }
    void focus(Selectable* target, bool show = true);
    void hide() { shown_ = false; }
    void clear();

    // Arrows move the focus only while it is shown, or where a canvas asks for it (a menu): elsewhere
    // they belong to the toy. Tab (or a gamepad's Start) always starts it.
    bool arrowsWhileHidden = false;

private:
    struct Candidate {
        Selectable* selectable;
        const UiNode* node;
    };
    void collect(const std::vector<UiNode>& nodes, const std::vector<UiComponent*>& parts, vec2 screen);
    [[nodiscard]] const Candidate* current() const;
    void step(int delta);
    void regain();
    void move(vec2 direction);
    void activate();
    void reveal(const UiNode& node, const std::vector<UiNode>& nodes);
    [[nodiscard]] std::optional<vec2> stickDirection(InputSystem& input, float dt);

    Ref<Component> focused_;
    // Where the focus was before, newest last: when a panel closes it goes back to what opened it.
    std::vector<Ref<Component>> history_;
    bool shown_ = false;
    std::vector<Candidate> candidates_;
    vec2 stickHeld_{0.f};
    float stickWait_ = 0.f;
};

} // namespace zen
