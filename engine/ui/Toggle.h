// Toggle: a tap flips isOn; the checkmark object shows while it is on.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace zen {

class Toggle : public Selectable {
public:
    Ref<SceneObject> checkmark;
    // Tints of the target graphic for the two states (a switch track: grey off, accent on).
    vec4 onColor{1.f}, offColor{1.f};
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes and notify is set.
    void setIsOn(bool on, bool notify = true);
    void onEnable() override { refresh(); }
    void animate(float dt) override;
    void inspect(Inspector& out) const override;

protected:
    void submit() override { setIsOn(!isOn_); }

private:
    void refresh();
    bool isOn_ = false;
};

} // namespace zen
