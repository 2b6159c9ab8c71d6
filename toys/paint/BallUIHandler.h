// BallUIHandler: the bin's trigger. Each paper ball that lands counts once, shown on the throw's
// label and bar; the 20th completes the game, and after a short celebration the scene reloads.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

namespace toys::paint {

class BallUIHandler : public zen::Behaviour {
public:
    static constexpr float kBarStep = 0.05f;
    static inline int32_t counter = 0; // balls in the bin

    // A visit that left during the celebration would find the bin still full: every visit starts
    // from an empty bin.
    void onCreate() override { counter = 0; }
    void onTriggerEnter(const zen::Trigger& other) override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine complete();
    // Balls jostled in the bin leave and re-enter the trigger: each counts once.
    std::vector<zen::Ref<zen::SceneObject>> counted_;
};

} // namespace toys::paint
