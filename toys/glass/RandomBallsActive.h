// RandomBallsActive: the glass breaker. A random glass set stands; each tap throws one of the balls
// along the camera's view; when enough panes are broken, or the balls run out, everything is
// cleared and a new random set goes up with 10 balls.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

#include <functional>
#include <vector>

namespace toys::glass {

class RandomBallsActive : public zen::Behaviour {
public:
    static constexpr int kBallsPerSet = 10;
    static constexpr float kThrowDepth = 7.5f;
    static constexpr float kHighestThrow = 5.5f;
    static inline zen::Ref<RandomBallsActive> instance;

    using Template = std::function<zen::SceneObject&(zen::Scene&)>;
    std::vector<Template> GlassTypes; // each spawns a set carrying a NoOfGlasses, at its own place
    int Counter = 0;
    std::vector<zen::Ref<zen::SceneObject>> Glasses, balls;
    Template ball; // carries a rigid body and a SphereBall
    float forceAmount = 10.f;
    zen::Ref<zen::SceneObject> Shater;
    bool Stop = false;
    zen::vec3 spawnPosition{0.f};
    zen::Ref<zen::Label> BallsText;
    float Area = 5.f;
    zen::Ref<zen::AudioSource> AS;
    int NoofBalls = kBallsPerSet;
    zen::Ref<zen::SceneObject> Glass;

    void BoolHandler(bool stop) { Stop = stop; }
    void BallsCounterNull();
    // A pane of the standing set broke (by a ball or a catcher).
    void paneBroken();
    [[nodiscard]] bool changingOver() const { return changing_; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    bool changing_ = false; // one change-over at a time: the set it clears is gone only once
    int pick();
    void spawnSet(int r);
    void showBalls();
    void Throw();
    zen::Routine firstSet();
    zen::Routine clearAndRespawn(int r);
};

} // namespace toys::glass
