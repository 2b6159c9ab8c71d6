// Button: fires onClick when a press that began on it is released on it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zen {

class Button : public Selectable {
public:
    Event<> onClick;
    // As a tap would, when interactable (keyboard and automation).
    void click();
    void inspect(Inspector& out) const override;

protected:
    void submit() override { onClick.invoke(); }
};

} // namespace zen
