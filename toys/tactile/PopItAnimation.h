// PopItAnimation: the animation player of the pop-it toys, switched on and off as a whole: while
// enabled it poses its object by its clip from the moment it was switched on; switching it off
// calls its rest step. The press squash of a bubble and the flip of a board are such clips.
#pragma once

#include "engine/core/Engine.h"

#include <functional>

namespace toys::tactile {

class PopItAnimation : public zen::Behaviour {
public:
    // Poses the object `seconds` after the switch-on, clamped to the clip's length.
    std::function<void(PopItAnimation& self, float seconds)> clip;
    // Runs on switch-off: undoes what the clip leaves that a later restore would not.
    std::function<void(PopItAnimation& self)> rest;
    float length = 0.2f;

    // The object's local pose when the animation was switched on, for clips relative to it.
    [[nodiscard]] zen::vec3 startScale() const { return startScale_; }
    [[nodiscard]] zen::quat startRotation() const { return startRotation_; }
    [[nodiscard]] float elapsed() const { return elapsed_; }

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void inspect(zen::Inspector& out) const override;

private:
    float elapsed_ = 0.f;
    zen::vec3 startScale_{1.f};
    zen::quat startRotation_{1.f, 0.f, 0.f, 0.f};
};

// The bubble press: squash to 0.85 along the dome in 0.05 s, spring back with a little overshoot,
// and sink into a dimple that stays until the animation is switched off.
PopItAnimation& addPressAnimation(zen::SceneObject& bubble);
// The board flip: one full turn about the board's local `axis` in a second, back to rest when off.
PopItAnimation& addFlipAnimation(zen::SceneObject& board, zen::vec3 axis = zen::vec3(0.f, 1.f, 0.f));

} // namespace toys::tactile
