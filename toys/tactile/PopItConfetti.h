// PopItConfetti: the celebration burst of a finished board or sheet, in the toy colours, thrown up
// from the board's centre. Low-end devices get none.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <array>

namespace zen {
class Scene;
}

namespace toys::tactile {

struct PopItConfetti {
    std::array<zen::Ref<zen::ParticleSystem>, 3> bursts;

    // Plays every burst unless the device is low-end; true when it played.
    bool play() const;
};

// Confetti above `at`, thrown up towards the camera.
PopItConfetti addConfetti(zen::Scene& scene, zen::vec3 at);

} // namespace toys::tactile
