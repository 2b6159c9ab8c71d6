/*
 * Gives every press an owner and keeps it: the down handlers record a button or key in the
 * overlay's or the world's set, and the up handlers look only there, not at what ImGui wants by
 * then. Moves and wheel turns leave the sets alone and just consult the held buttons.
 */
#include "engine/devtools/InputRouter.h"

namespace zen::devtools {
namespace {
// Buttons outside 0 to 7 share slot 7, so 12 counts as the same button as 7 and the bitset index
// stays in range.
size_t slot(int button) {
    return button >= 0 && button < 8 ? size_t(button) : 7;
}
} // namespace

bool InputRouter::pointerDown(int button, Wants wants) {
    // While the world holds a button, further buttons go with it: one gesture has one owner.
    const bool overlay = overlayButtons_.any() || (wants.mouse && worldButtons_.none());
    (overlay ? overlayButtons_ : worldButtons_).set(slot(button));
    return overlay;
}

bool InputRouter::pointerUp(int button) {
    const size_t i = slot(button);
    if (overlayButtons_.test(i)) {
        overlayButtons_.reset(i);
        return true;
    }
    worldButtons_.reset(i);
    return false;
}

bool InputRouter::pointerMove(Wants wants) const {
    if (overlayButtons_.any())
        return true;
    return wants.mouse && worldButtons_.none();
}

bool InputRouter::wheel(Wants wants) const {
    return wants.mouse && worldButtons_.none();
}

bool InputRouter::keyDown(int scancode, Wants wants) {
    if (worldKeys_.count(scancode))
        return false; // a repeat of a key the game already holds
    // A repeat of a key the overlay holds stays with it even if wants.keyboard has turned false
    // since the press.
    if (overlayKeys_.count(scancode) || wants.keyboard) {
        overlayKeys_.insert(scancode);
        return true;
    }
    worldKeys_.insert(scancode);
    return false;
}

bool InputRouter::keyUp(int scancode) {
    if (overlayKeys_.erase(scancode))
        return true;
    worldKeys_.erase(scancode);
    return false;
}

void InputRouter::reset() {
    overlayButtons_.reset();
    worldButtons_.reset();
    overlayKeys_.clear();
    worldKeys_.clear();
}

} // namespace zen::devtools
