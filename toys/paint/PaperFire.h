// PaperFire: a held finger sets the paper under it alight: the flame moves to the sheet, crackles
// and the sheet burns away. The 17th sheet lit brings a fresh board at once.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <cstdint>

namespace toys::paint {

class PaperFire : public zen::Behaviour {
public:
    static constexpr int kSheetsPerBoard = 17;

    zen::Ref<zen::SceneObject> FireParticle; // with a ParticleSystem and an AudioSource
    zen::Ref<zen::Camera> cam;
    uint32_t WallMask = zen::kAllLayers;
    int32_t counter = 0;
    float OffSet = -0.1f; // depth of the flame from the sheet

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::paint
