// BreakItems: the item thrower. A press flings a random item from under the finger towards the
// target wall, at most one every half second; presses too high up throw nothing.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <functional>
#include <vector>

namespace toys::breakables {

class BreakItems : public zen::Behaviour {
public:
    static constexpr int kItemLayer = 10;
    static constexpr float kDepth = 15.f, kCeiling = 6.f, kPause = 0.5f;

    zen::Ref<zen::SceneObject> Tutorial;
    bool stop = false;
    zen::vec3 spawnPosition{0.f};
    zen::Ref<zen::AudioSource> As;
    std::vector<std::function<zen::SceneObject&(zen::Scene&)>> items; // the item templates
    float forceAmount = 10.f;
    zen::Ref<zen::Camera> cam;

    [[nodiscard]] int thrown() const { return thrown_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine throwItem();
    int thrown_ = 0;
};

} // namespace toys::breakables
