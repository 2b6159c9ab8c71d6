// InputRouter: decides which SDL input the developer overlay keeps from the game. A press belongs
// to whoever took it until its release, so a drag never ends up half in the world and half in the
// overlay, and a key the game holds always gets its release even while the overlay has focus.
#pragma once

#include <bitset>
#include <set>

namespace zen::devtools {

class InputRouter {
public:
    // What ImGui asked for after its last frame; both false while the overlay is hidden.
    struct Wants {
        bool mouse = false;
        bool keyboard = false;
    };

    // Each returns true when the overlay keeps the event.
    bool pointerDown(int button, Wants wants);
    bool pointerUp(int button);
    bool pointerMove(Wants wants) const;
    bool wheel(Wants wants) const;
    bool keyDown(int scancode, Wants wants);
    bool keyUp(int scancode);
    bool text(Wants wants) const { return wants.keyboard; }

    // The window lost focus: every press ends with no release coming.
    void reset();

private:
    std::bitset<8> overlayButtons_, worldButtons_;
    std::set<int> overlayKeys_, worldKeys_;
};

} // namespace zen::devtools
