// BomberWrap: a bomb hidden under one bubble of the wrap. Pressing it lights the fuse; a second
// later it pops the unpressed bubbles around it, shakes the camera and goes bang.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace toys::tactile {

class BomberWrap : public zen::Behaviour {
public:
    static constexpr float kFuseSeconds = 1.f;

    int Bomber = 0;
    std::vector<zen::Ref<zen::MeshRenderer>> Wraps;
    zen::Ref<zen::MeshRenderer> Bomb;
    zen::Ref<zen::AudioSource> BlastSound;

    zen::Routine BomberTask();
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::tactile
