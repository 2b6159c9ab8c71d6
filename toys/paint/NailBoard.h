// The nail hammer's boards and nails. A board (NoOfNails), whenever shown, stands its nails back
// up: colliders on, no strikes, at their start positions, in the look of a nail sticking out.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace toys::paint {

class ResetNailPosition : public zen::Behaviour {
public:
    zen::vec3 Position{0.f}; // local start position
    int32_t Thoko = 0;       // strikes received

    void OnEnabler();
    void inspect(zen::Inspector& out) const override;
};

class NoOfNails : public zen::Behaviour {
public:
    int32_t NailsLenght = 0;
    std::vector<zen::Ref<zen::BoxCollider>> BX;
    std::shared_ptr<zen::Material> kilniklahowa; // a nail sticking out

    void onEnable() override;
};

} // namespace toys::paint
