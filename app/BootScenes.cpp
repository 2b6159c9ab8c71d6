#include "app/BootScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"

namespace app {
namespace {

// Loads the menu in the background and lets it appear once the splash has shown for a moment.
class SplashLoader : public zen::Behaviour {
public:
    float holdSeconds = 1.0f;
    void onStart() override { startRoutine(run()); }
    void inspect(zen::Inspector& out) const override { out.field("progress", progress_); }

private:
    zen::Routine run() {
        auto op = zen::SceneManager::loadSceneAsync("MainMenu");
        if (!op)
            co_return;
        op->allowSceneActivation = false;
        co_await zen::WaitForSeconds{holdSeconds};
        progress_ = op->progress();
        op->allowSceneActivation = true;
    }
    float progress_ = 0.f;
};

class MenuList : public zen::Behaviour {
public:
    void inspect(zen::Inspector& out) const override {
        int built = 0;
        for (const auto& e : zen::SceneCatalogue::all())
            built += e.builder && e.buildIndex >= 2 ? 1 : 0;
        out.field("scenes", built);
    }
};

} // namespace

void buildSplash(zen::Scene& scene) { scene.spawn("Splash").add<SplashLoader>(); }

void buildMainMenu(zen::Scene& scene) { scene.spawn("MainMenu").add<MenuList>(); }

} // namespace app
