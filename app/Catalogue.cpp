/*
 * Fills the scene catalogue in two passes. The first registers the builders of the app, the games
 * and the toys, and gives the share button a way to read the screen. The second replaces
 * catalogued builders with wrappers that start the ads first, so it must come last: a scene
 * registered after it would run without them.
 */
#include "app/Catalogue.h"

#include "app/BootScenes.h"
#include "app/DevScenes.h"
#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/render/RenderSystem.h"
#include "games/bowling/BowlingScenes.h"
#include "games/cube/CubeScenes.h"
#include "games/maze/MazeScenes.h"
#include "shell/ShareScreenshot.h"
#include "shell/kit/Toy.h"
#include "toys/breakables/BreakScenes.h"
#include "toys/desk/DeskScenes.h"
#include "toys/glass/GlassScenes.h"
#include "toys/music/MusicScenes.h"
#include "toys/paint/PaintScenes.h"
#include "toys/squishy/SquishyScenes.h"
#include "toys/tactile/BalloonScenes.h"
#include "toys/tactile/PopItScenes.h"
#include "toys/tactile/SpinnerScenes.h"
#include "toys/throw/ThrowScenes.h"
#include "toys/workshop/WorkshopScenes.h"

namespace app {

namespace {
// The share button reads back the frame the renderer has just drawn.
std::optional<zen::RgbaImage> captureFrame() {
    // Looked up at each capture, so the hook can be installed before a renderer exists. With no
    // renderer, or when the read fails, the caller gets nullopt instead of an empty image.
    auto* renderer = zen::Engine::current().system<zen::RenderSystem>();
    zen::RgbaImage image;
    if (!renderer || !renderer->readPixels(image.pixels, image.width, image.height))
        return std::nullopt;
    image.bottomUp = true;
    return image;
}
} // namespace

void registerAllScenes(bool adsOnScreen) {
    shell::ShareScreenshot::capture = captureFrame;
    planAllScenes();
    registerDevScenes();
    games::bowling::registerScenes();
    games::cube::registerScenes();
    games::maze::registerScenes();
    toys::tactile::registerPopItScenes();
    toys::tactile::registerSpinnerScenes();
    toys::tactile::registerBalloonScenes();
    toys::workshop::registerWorkshopScenes();
    toys::desk::registerDeskScenes();
    toys::music::registerMusicScenes();
    toys::squishy::registerSquishyScenes();
    toys::paint::registerPaintScenes();
    toys::breakables::registerBreakScenes();
    toys::throwing::registerThrowScenes();
    toys::glass::registerGlassScenes();
    // Index 0 stays out of the loop below, because the splash receives adsOnScreen here and sets
    // up the ads itself.
    kit::registerToy(0, [adsOnScreen](zen::Scene& s) { buildSplash(s, adsOnScreen); });
    kit::registerToy(1, buildMainMenu);
    // Whichever app scene a run starts in, the ads run in it as after the splash (the developer
    // scenes past the catalogue show their own cards).
    for (const zen::SceneEntry& e : zen::SceneCatalogue::all())
        if (e.buildIndex >= 1 && e.buildIndex < zen::SceneCatalogue::kSceneCount && e.builder)
            zen::SceneCatalogue::registerScene(
                e.buildIndex, e.name,
                [inner = e.builder, adsOnScreen](zen::Scene& s) {
                    // `inner` is a copy of the earlier builder, taken before this wrapper replaces
                    // it under the same index.
                    startAdsPastTheSplash(s, adsOnScreen);
                    inner(s);
                },
                e.landscape);
}

} // namespace app
