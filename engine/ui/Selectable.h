// Selectable: what buttons, toggles, sliders and input fields share: the interactable flag, the
// colour tints of the target graphic, and the press bounce.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace zen {

class RectTransform;

class Selectable : public UiComponent, public PointerTarget, public UiAnimated {
public:
    [[nodiscard]] PointerTarget* asPointerTarget() override { return this; }
    [[nodiscard]] UiAnimated* asAnimated() override { return this; }
    Selectable();

    bool interactable = true;
    // The graphic tinted by state; the Graphic on this object when left empty.
    Ref<Graphic> targetGraphic;
    vec4 normalColor{1.f};
    vec4 pressedColor;
    vec4 disabledColor;
    // The press look: scale to 0.94 and back with a little overshoot.
    bool bounce = true;

    [[nodiscard]] bool pressed() const { return pressed_ && inside_; }
    [[nodiscard]] bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel() override;
    void animate(float dt) override;
    void onDisable() override;

protected:
    // A press that began and ended over this element.
    virtual void submit() {}
    [[nodiscard]] Graphic* graphic() const;

private:
    bool pressed_ = false, inside_ = false;
    float bounceTime_ = -1.f; // seconds since the release; negative while held or idle
    float pressTime_ = 0.f;
    vec4 shownTint_{1.f};
    bool tintSet_ = false;
};

} // namespace zen
