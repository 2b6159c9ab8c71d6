// AnimationSystem: advances every enabled Animator once per frame, in the order they were enabled, in
// the frame's tween phase (after routines, before late update).
#pragma once

#include "engine/core/System.h"

#include <vector>

namespace zen {

class Animator;

class AnimationSystem final : public System {
public:
    [[nodiscard]] const char* name() const override { return "animation"; }
    void tweens() override;

    // The system of the current engine, or null when there is none.
    [[nodiscard]] static AnimationSystem* current();

    void add(Animator& animator);
    void remove(Animator& animator);
    [[nodiscard]] size_t count() const;

private:
    std::vector<Animator*> animators_; // null where one left during a pass
    bool passing_ = false;
};

} // namespace zen
