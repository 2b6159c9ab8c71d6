// Confetti: the celebration every toy shares when a board, a sheet or a group is done. A burst is
// thrown up once from a point; a rain falls from above for as long as its object is shown. Low-end
// devices get none.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "shell/Comfort.h"

#include <memory>
#include <vector>

namespace zen {
class Scene;
class SceneObject;
} // namespace zen

namespace shell {

enum class ConfettiStyle { Burst, Rain };

struct Confetti {
    zen::Ref<zen::SceneObject> root;
    std::vector<zen::Ref<zen::ParticleSystem>> systems;
    // A burst is a flash of colour: bursts keep the flash gap between them.
    std::shared_ptr<FlashGate> gate = std::make_shared<FlashGate>();

    // A burst plays once; a rain shows its object and falls until hide(). Nothing on a low-end
    // device, in calm mode or with reduced motion; true when it played.
    bool play() const;
    void hide() const;
};

// Burst: at `at`, thrown up towards the camera. Rain: from `at`, falling, hidden until played.
Confetti addConfetti(zen::Scene& scene, zen::vec3 at, ConfettiStyle style, const char* name = "Confetti");

} // namespace shell
