// StoneInstantiates: the stone drop. Every lift of the finger below the drop line drops a stone of a
// random kind from the spawn point into the water and counts it; after 39 stones the scene starts over.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/interact/DragRigidbody.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace toys::desk {

class StoneInstantiates : public zen::Behaviour {
public:
    static constexpr float kReleaseDepth = 10.f, kDropDepth = 15.f, kDropLine = 3.5f;
    static constexpr int kRoundEnd = 40;

    float timer = 0.f;
    float switchInterval = 0.2f;
    bool isSwitching = false;
    std::vector<std::string> Stones; // the stone kinds, as template names
    // One entry per stone kind (the kinds shown on the tank's ledge); its length bounds the choice.
    std::vector<zen::Ref<zen::SceneObject>> StonesImg;
    int Counter = 0;
    zen::Ref<zen::Label> TextCout;
    zen::Ref<zen::SceneObject> SpawnPoint;
    zen::Ref<zen::AudioSource> WaterSound;
    zen::Ref<zen::DragRigidbody> dragthestone;
    zen::vec3 spawnPosition{0.f};
    zen::Ref<zen::SceneObject> tutorialtext;
    int random = 0;

    zen::Routine randomGeneration();

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void dropStone();
    bool warnedKinds_ = false;
};

} // namespace toys::desk
