// ButtonAnimation: plays a push button's press by state name: in along the button's axis, then back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace games::cube {

class ButtonAnimation : public zen::Behaviour {
public:
    float depth = 0.07f;   // how far the cap goes in
    float pressIn = 0.06f; // seconds
    float release = 0.18f;

    void Play(const std::string& state);
    [[nodiscard]] const std::string& lastState() const { return lastState_; }
    [[nodiscard]] int plays() const { return plays_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::vec3 rest_{0.f};
    float t_ = -1.f; // seconds into the press, -1 when idle
    std::string lastState_;
    int plays_ = 0;
};

} // namespace games::cube
