// ResetPen: puts its object back to a stored pose whenever it is enabled.
#pragma once

#include "engine/core/Engine.h"

namespace toys::desk {

class ResetPen : public zen::Behaviour {
public:
    zen::vec3 Position{0.f};
    zen::quat rotation{1.f, 0.f, 0.f, 0.f};

    void onEnable() override;
};

} // namespace toys::desk
