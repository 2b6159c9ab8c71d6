// DailerValue: one finger hole of the rotary dial: how far the dial may be pulled from it, and the
// digit that a full pull to the finger stop dials.
#pragma once

#include "engine/core/Engine.h"
#include "engine/interact/SelectableDial.h"

namespace toys::music {

class DailerValue : public zen::Behaviour {
public:
    zen::Ref<zen::SelectableDial> dial;
    zen::Ref<zen::SceneObject> dials; // the turning wheel
    float Value = 60.f;               // the largest dial angle this hole allows
    int digit = 1;

    void DailMaxValueSet(float DailMaxValue);
    void Selected(bool Bx);
    void inspect(zen::Inspector& out) const override;
    [[nodiscard]] std::string typeName() const override { return "DailerValue"; }
};

} // namespace toys::music
