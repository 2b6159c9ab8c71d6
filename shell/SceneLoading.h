// SceneLoading loads the menu (build index 1) in the background and lets it in as soon as it is ready.
#pragma once

#include "engine/core/Engine.h"

namespace shell {

class SceneLoading : public zen::Behaviour {
public:
    void onStart() override { startRoutine(load()); }

private:
    zen::Routine load() {
        (void)zen::Engine::current().loadSceneAsync(1);
        co_await zen::WaitForEndOfFrame{};
    }
};

} // namespace shell
