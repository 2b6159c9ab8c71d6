/*
 * Keeps an on/off state and mirrors it in the checkmark's active flag and in the tint that the
 * base class fades toward.
 */
#include "engine/ui/Toggle.h"

namespace zen {

void Toggle::setIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    refresh();
    if (changed && notify)
        onValueChanged.invoke(on);
}

void Toggle::refresh() {
    if (SceneObject* c = checkmark.get())
        c->setActive(isOn_);
}

void Toggle::animate(float dt) {
    // Rewritten on each step before the base reads it, so colours belong in onColor and offColor.
    normalColor = isOn_ ? onColor : offColor;
    Selectable::animate(dt);
}

void Toggle::inspect(Inspector& out) const {
    out.field("isOn", isOn_);
    out.field("interactable", interactable);
}

} // namespace zen
