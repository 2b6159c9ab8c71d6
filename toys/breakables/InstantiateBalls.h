// InstantiateBalls: the spawner of one colour's heap. A heap drops in at the spawner with a little
// push, and is removed whole when its collector sends it away.
#pragma once

#include "engine/core/Engine.h"

#include <array>
#include <functional>
#include <vector>

namespace toys::breakables {

enum class BallColour { Yellow = 0, Green = 1, Blue = 2, Red = 3 };

class InstantiateBalls : public zen::Behaviour {
public:
    static inline InstantiateBalls* instance = nullptr; // the spawner created last

    // The ball of this spawner's colour: a rigid body, a sphere collider and a LerperPosition.
    std::function<zen::SceneObject&(zen::Scene&)> Ball;
    std::array<zen::Ref<zen::SceneObject>, 4> EndMarker; // by colour: yellow, green, blue, red
    std::vector<zen::Ref<zen::SceneObject>> ballsYellow, ballsGreen, ballsBlue, ballsRed;
    int noofballs = 20;
    bool Yellow = false, Green = false, Blue = false, Red = false;
    int angle = 0; // push strength of the last heap

    void BallsInstantiate() { spawnHeap(BallColour::Yellow); }
    void BallsInstantiateGreen() { spawnHeap(BallColour::Green); }
    void BallsInstantiateBlue() { spawnHeap(BallColour::Blue); }
    void BallsInstantiateRed() { spawnHeap(BallColour::Red); }
    void DestroyBalls() { removeHeap(BallColour::Yellow); }
    void DestroyBallsGreen() { removeHeap(BallColour::Green); }
    void DestroyBallsBlue() { removeHeap(BallColour::Blue); }
    void DestroyBallsRed() { removeHeap(BallColour::Red); }

    void spawnHeap(BallColour colour);
    void removeHeap(BallColour colour);
    [[nodiscard]] std::vector<zen::Ref<zen::SceneObject>>& balls(BallColour colour);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::breakables
