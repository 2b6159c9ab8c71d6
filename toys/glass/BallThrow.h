// BallThrow: the target throw. A stack of targets stands; each tap throws a ball along the camera's
// view, at most one every 0.5 s; the reset button clears the balls and rebuilds the stack.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <functional>
#include <vector>

namespace toys::glass {

class BallThrow : public zen::Behaviour {
public:
    static constexpr float kThrowDepth = 15.f;
    static constexpr float kHighestThrow = 6.8f;
    static constexpr float kCooldown = 0.5f;
    static constexpr size_t kMostBalls = 12; // the oldest ball goes when a throw would pass this
    static inline zen::Ref<BallThrow> instance;

    using Template = std::function<zen::SceneObject&(zen::Scene&)>;
    Template ball;
    std::vector<zen::Ref<zen::SceneObject>> extras; // spawned by the stack's play, cleared on rebuild
    Template Container;
    zen::Ref<zen::SceneObject> InstantiateContainer;
    zen::Ref<zen::SceneObject> ContainerInstantiate;
    zen::Ref<zen::SceneObject> Shater;
    zen::vec3 spawnPosition{0.f};
    zen::Ref<zen::Button> ResetBtn;
    float ZPosition = 0.f;
    std::vector<zen::Ref<zen::SceneObject>> Balls;
    bool stop = false;
    float forceAmount = 10.f;
    zen::Ref<zen::AudioSource> As;

    void RestartButton();
    void Respawn() {}
    [[nodiscard]] bool rebuilding() const { return rebuilding_; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    bool rebuilding_ = false;
    void spawnStack();
    zen::Routine Throw();
    zen::Routine rebuild();
};

// ActiveRandomBalls: shows one of its objects, picked at random, on its first frame.
class ActiveRandomBalls : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::SceneObject>> balls;
    void onStart() override;
};

} // namespace toys::glass
