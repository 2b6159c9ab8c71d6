// DoDissolve: a piece of paper burning away. Once lit, its dissolve amount rises by 0.1 every
// 0.051 s and drives the material's burn, a glowing edge eating across the sheet until none is left.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace toys::paint {

class DoDissolve : public zen::Behaviour {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kStepSeconds = 0.051f;

    zen::Ref<zen::MeshRenderer> mat; // whose own copy of the material burns
    float Increment = 0.f;

    void PlayAnimation();
    [[nodiscard]] bool burning() const { return burning_; }

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine burn();
    void show();
    bool burning_ = false;
};

} // namespace toys::paint
