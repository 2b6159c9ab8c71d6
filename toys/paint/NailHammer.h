// NailHammer: tapping a nail strikes it with the hammer, one step deeper each time; the third
// strike drives it home. When every nail of the board is in, the board shatters and a random board
// takes its place, 2 s in which strikes are ignored.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "toys/paint/NailBoard.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace toys::paint {

class NailHammer : public zen::Behaviour {
public:
    static constexpr int kStrikesToDrive = 3;
    static inline int32_t NailCounter = 0;

    zen::Ref<zen::SceneObject> Hammer;
    zen::Ref<zen::Camera> cam;
    uint32_t WallMask = zen::kAllLayers, NailMask = zen::kAllLayers;
    zen::Ref<zen::SceneObject> TapParticle, NailParticle;
    zen::Ref<zen::AudioSource> WallTapSound, NailTapSound;
    zen::Ref<zen::Animator> HammerAnimation;
    zen::Ref<zen::Label> Counter;
    std::vector<zen::Ref<NoOfNails>> NailType;
    int32_t TotalNofNails = 0;
    int32_t random = 0;
    zen::Ref<zen::SceneObject> Shater;
    std::shared_ptr<zen::Material> KilThokaHowa; // a driven nail
    bool Stop = false;
    float NailZPosition = 0.1f; // depth one strike drives a nail
    float NailParticleZ = 0.f;  // the depth the nail's splinters burst at

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void showBoard(int board);
    void strikeNail(zen::SceneObject& nail);
    zen::Routine changeBoard();
};

} // namespace toys::paint
