// UiComponent: the base of the UI's own components. The UI system sorts an object's parts once per
// layout through these answers instead of a dynamic_cast per part per pass.
#pragma once

#include "engine/core/Component.h"

namespace zen {

class Canvas;
class Graphic;
class PointerTarget;
class RectTransform;
class UiAnimated;

class UiComponent : public Component {
public:
    [[nodiscard]] virtual RectTransform* asRect() { return nullptr; }
    [[nodiscard]] virtual Canvas* asCanvas() { return nullptr; }
    [[nodiscard]] virtual Graphic* asGraphic() { return nullptr; }
    [[nodiscard]] virtual PointerTarget* asPointerTarget() { return nullptr; }
    [[nodiscard]] virtual UiAnimated* asAnimated() { return nullptr; }
    // Descendants show only inside this object's rect.
    [[nodiscard]] virtual bool clipsChildren() const { return false; }
};

} // namespace zen
