// ToySwitch: the in-scene switch between toys that share one scene. One toy's parts show at a
// time, its tab lit; the choice outlives the reloads a toy asks for (a finished pencil, a full
// tank), so the player comes back to the toy they were playing.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/ui/Button.h"

#include <array>
#include <vector>

namespace toys::desk {

class ToySwitch : public zen::Behaviour {
public:
    // The toy last shown in each scene, by build index.
    static inline std::array<int, zen::SceneCatalogue::kSceneCount> shown{};

    std::vector<std::vector<zen::Ref<zen::SceneObject>>> toys; // each toy's roots (stage, UI)
    std::vector<zen::Ref<zen::Button>> tabs;                   // one per toy
    zen::Ref<zen::AudioSource> clickSound;

    void show(int toy);
    [[nodiscard]] int current() const { return current_; }

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    void apply(int toy);
    int current_ = -1;
};

} // namespace toys::desk
