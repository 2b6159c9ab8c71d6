// PaperThrowBall: each tap throws a crumpled paper ball from under the finger towards the bin, at
// most one every 0.2 s; the bin (BallUIHandler) counts the balls that land and fills the bar.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <functional>
#include <vector>

namespace toys::paint {

class PaperThrowBall : public zen::Behaviour {
public:
    static constexpr int kBinSize = 20;
    static constexpr float kHighestThrow = 1.5f; // world height above which a tap throws nothing
    static constexpr float kCooldown = 0.2f;
    static inline zen::Ref<PaperThrowBall> instance;

    // The ball template: spawns one ball, tagged "Player", in the scene.
    std::function<zen::SceneObject&(zen::Scene&)> ball;
    zen::Ref<zen::Label> Counter;
    zen::Ref<zen::Slider> Bar;
    bool CompleteGame = false;
    zen::Ref<zen::SceneObject> ParticlesComplete;
    zen::vec3 spawnPosition{0.f};
    float timer = 0.f;
    bool isTimerRunning = true;
    std::vector<zen::Ref<zen::SceneObject>> Balls;
    bool stop = false;
    float ZPosition = 0.f;       // lowest world height a throw may start from
    float CameraZPosition = 2.f; // how far before the camera a throw starts
    float forceAmount = 10.f;

    void Timeer() { timer = 0.f; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    int written_ = 0; // the carried-over time as this toy last wrote it
    zen::Routine Throw();
    void sweepLostBalls();
};

} // namespace toys::paint
