// ActiveBallons: one group of the balloon wall. Enabling the group shows all of its balloons again;
// disabling it hides them.
#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace toys::tactile {

class ActiveBallons : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::SceneObject>> Ballons;

    // Shows every balloon of the group.
    void Resetall();
    void onEnable() override { Resetall(); }
    void onDisable() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::tactile
