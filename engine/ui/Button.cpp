/*
 * Fires the click event from code, unless the button is disabled, inactive or not interactable.
 */
#include "engine/ui/Button.h"

namespace zen {

void Button::click() {
    if (interactable && isActiveAndEnabled())
        onClick.invoke();
}

void Button::inspect(Inspector& out) const {
    out.field("interactable", interactable);
}

} // namespace zen
