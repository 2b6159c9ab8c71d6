// ScrewHolder: one hole of the screw placer: the screw shown in it and the part the pads turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace toys::workshop {

class ScrewHolder : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> screw;
    zen::Ref<zen::SceneObject> Rotater;
};

} // namespace toys::workshop
