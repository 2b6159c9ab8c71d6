// DiamondSpawns: the diamond crusher. Every lift of the finger drops a random diamond onto the pile;
// from the fifth on the crush button shows, and the press smashes the whole pile and restarts the count.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace toys::desk {

class DiamondSpawns : public zen::Behaviour {
public:
    static constexpr float kPressDown = 1.8f, kPressUp = 1.2f;

    float timer = 0.f;
    float switchInterval = 0.2f;
    bool isSwitching = false;
    std::vector<std::string> Diamonds; // the diamond kinds, as template names
    int Counter = 0;
    zen::Ref<zen::Label> TextCout;
    zen::Ref<zen::SceneObject> SpawnPoint;
    zen::Ref<zen::SceneObject> Button; // the crush button
    zen::Ref<zen::SceneObject> Crush;  // the press, shown while crushing
    std::vector<zen::Ref<zen::SceneObject>> NoOfDiamonds;
    bool Pressed = false;
    // What the press does as it lands: the crunch and a burst of glitter where the pile was.
    zen::Ref<zen::AudioSource> CrunchSound;
    zen::Ref<zen::ParticleSystem> Shards;

    void DestroyParticless(); // the crush button
    zen::Routine PressFalse();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void dropDiamond();
};

} // namespace toys::desk
