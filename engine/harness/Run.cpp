/*
 * Carries one engine run from its options to its exit code. Construction sets up the log, random
 * seed, preferences, engine systems and first scene in that order; the frames then run headless or
 * in a window, and finish writes the requested outputs. A set-up failure is stored in error_ and
 * stops the rest, possibly before engine_ exists, so stepping, dumping and finishing need a run
 * that was set up without error. framesRun_ is shared by all ways of stepping, so the frame limit
 * covers the run as a whole.
 */
#include "engine/harness/Run.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/devtools/DevOverlay.h"
#include "engine/harness/FrameStats.h"
#include "engine/harness/ScriptPlayer.h"
#include "engine/harness/StateDump.h"
#include "engine/harness/Systems.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstdio>

namespace zen::harness {

Run::Run(RunOptions options) : options_(std::move(options)) {
    setUp();
}

Run::~Run() {
    // The engine goes first, while the preferences and the log file are still there for its
    // systems to use on the way out. Preferences are cleared as current only if they are still
    // this run's, so another set made current since then stays in place.
    if (engine_)
        engine_->shutdown();
    engine_.reset();
    if (Prefs* p = prefs_.get(); p && &Prefs::current() == p)
        Prefs::setCurrent(nullptr);
    if (ownsLogFile_)
        Log::closeFile();
}

void Run::setUp() {
    Log::clearRecent(); // the dump's log is this run's, not the process's
    if (!options_.logPath.empty()) {
        // A log file that cannot be opened costs only a warning. The flag makes the destructor
        // close the file only if this run opened it.
        if (!Log::openFile(options_.logPath))
            ZEN_LOG_WARN("harness", "cannot open the log file %s; logging to stderr only",
                         options_.logPath.c_str());
        else
            ownsLogFile_ = true;
    }
    // Comes before any system is built, because a constructor may derive its random stream from
    // the seed, as Monkey's does. Without a seed option the seed is 0, not a varying one.
    Random::seed(options_.seed.value_or(0));

    if (options_.prefsPath.empty() || options_.prefsPath == ":memory:") {
        prefs_ = Prefs::inMemory();
    } else {
        auto opened = Prefs::open(options_.prefsPath);
        if (opened.ok()) {
            prefs_ = std::move(opened.value());
        } else {
            ZEN_LOG_ERROR("prefs", "%s; running on defaults in memory", opened.error().text().c_str());
            prefs_ = Prefs::inMemory();
        }
    }
    // Made current before the engine is created, so systems can read preferences as they are
    // built. The assignments below are applied after the stored values are opened and therefore
    // override them.
    Prefs::setCurrent(prefs_.get());
    for (const std::string& text : options_.prefAssignments) {
        auto a = parsePrefAssignment(text);
        if (!a) {
            // Leaves with engine_ still null; the later failures in this method leave an engine
            // without a scene.
            error_ = a.error();
            return;
        }
        switch (a->value.type) {
        case PrefType::Int:
            prefs_->setInt(a->key, static_cast<int>(a->value.i));
            break;
        case PrefType::Float:
            prefs_->setFloat(a->key, static_cast<float>(a->value.f));
            break;
        case PrefType::String:
            prefs_->setString(a->key, a->value.s);
            break;
        }
    }

    engine_ = std::make_unique<Engine>();
    addEngineSystems(*engine_, options_);
    if (options_.quality)
        if (auto* renderer = engine_->system<RenderSystem>())
            renderer->setQuality(RenderQuality::forLevel(*options_.quality));
    // Headless, the logical screen turns with the scene as a phone would; a window's host does this.
    if (options_.headless && !options_.sizeGiven)
        engine_->sceneLoaded += [this](Scene& scene) { followOrientation(scene); };
    if (!options_.inputScript.empty())
        if (Status s = loadScript(options_.inputScript); !s) {
            error_ = s.error();
            return;
        }

    // With no scene named, the text "0" goes through the same lookup and picks index 0.
    std::string first = options_.scene.empty() ? "0" : options_.scene;
    const SceneEntry* entry = SceneCatalogue::byNameOrIndex(first);
    // Two different failures: no such entry, or an entry listed without a builder. The message
    // tells them apart.
    if (!entry || !entry->builder) {
        error_ = Error{"no scene '" + first + "' " + (entry ? "has been built yet" : "in the catalogue") +
                           " (see --list-scenes)",
                       "--scene"};
        return;
    }
    // Loaded last, so the orientation handler and the script player are already in place for the
    // first scene.
    engine_->loadSceneNow(entry->name, entry->buildIndex, entry->builder);
}

Status Run::loadScript(const std::string& path) {
    auto commands = loadInputScript(path);
    if (!commands)
        return commands.error();
    auto player = std::make_unique<ScriptPlayer>(std::move(commands.value()));
    player->setLocator([](SceneObject& object) { return locateUi(object); });
    engine_->addSystemFront(std::move(player));
    return okStatus();
}

void Run::stepFrames(int n) {
    // Steps n frames regardless of options_.frames; only a quit request cuts it short.
    for (int i = 0; i < n && !engine_->quitRequested(); ++i) {
        engine_->frame(options_.fixedDt);
        ++framesRun_;
    }
}

void Run::runToEnd() {
    if (!options_.headless) {
        runWindow();
        return;
    }
    // A negative limit means no limit. Frames already stepped count: with a limit of 100 after
    // stepFrames(30), 70 more run here.
    while (!engine_->quitRequested() && (options_.frames < 0 || framesRun_ < options_.frames)) {
        engine_->frame(options_.fixedDt);
        ++framesRun_;
    }
}

// Plays the run in a desktop window. The host is a local object, while the engine's systems
// outlive it, so whatever is handed to them that refers to the host or its GL context has to be
// taken back before this returns.
void Run::runWindow() {
    platform::DesktopSettings settings;
    settings.logicalWidth = options_.width;
    settings.logicalHeight = options_.height;
    settings.sizeFixed = options_.sizeGiven;
    settings.screenshotPath = options_.screenshotPath;
    // The rate the device's tier asked for by now (the splash sets it on creation).
    settings.fpsCap = std::max(0, QualitySettings::targetFrameRate);
    settings.clearViewport = engine_->system<RenderSystem>() == nullptr; // it paints the whole screen
    if (!options_.inputScript.empty() || options_.monkeyRate > 0.0)
        settings.idleAfter = 0.0; // the run's input does not come through the window
    platform::DesktopHost host(settings);
    if (Status s = host.open(); !s) {
        ZEN_LOG_ERROR("harness", "%s", s.error().text().c_str());
        // Not stored in error_: the flag makes finish return 1.
        windowFailed_ = true;
        return;
    }
    // Either pointer may be null when the run lacks that system, hence the checks in the
    // callbacks.
    RenderSystem* renderer = engine_->system<RenderSystem>();
    UiSystem* ui = engine_->system<UiSystem>();
    host.onViewport = [renderer, ui](const platform::RenderViewport& v) {
        if (renderer) {
            renderer->setLogicalSize(v.logicalWidth, v.logicalHeight);
            renderer->setOutput({v.framebuffer, v.x, v.y, v.width, v.height});
        }
        if (ui)
            ui->setScreenSize(vec2(v.logicalWidth, v.logicalHeight));
    };
    // The developer overlay exists only here, in a window; one run adds it once.
    devtools::DevOverlay* overlay = engine_->system<devtools::DevOverlay>();
    if (!overlay)
        overlay = &engine_->addSystem(std::make_unique<devtools::DevOverlay>());
    // A failed attach is only a warning; the run goes on without an event filter.
    if (Status s = overlay->attach(host.sdlWindow(), host.glContext()); !s)
        ZEN_LOG_WARN("harness", "no developer overlay: %s", s.error().text().c_str());
    else
        host.eventFilter = [overlay, renderer](const SDL_Event& e) {
            const bool taken = overlay->handleEvent(e);
            if (renderer && overlay->visible())
                renderer->invalidate(); // the overlay draws over the frame, so the frame is drawn too
            return taken;
        };
    if (renderer) {
        // A still screen of only UI is not drawn again; a screenshot reads the back buffer, so a run
        // that takes one draws every frame.
        renderer->setSkipUnchangedFrames(options_.screenshotPath.empty());
        // While the overlay shows, each frame is reported as drawn and the next one is
        // invalidated, since the overlay can change over a still scene. Otherwise the renderer's
        // own answer counts.
        host.frameDrawn = [renderer, overlay] {
            if (!overlay->visible())
                return renderer->lastFrameDrawn();
            renderer->invalidate();
            return true;
        };
        host.onExposed = [renderer] { renderer->invalidate(); };
        // A screen of only UI moves by decoration alone; a scene with a camera keeps its full rate.
        host.mayIdle = [renderer, overlay] {
            return renderer->lastFrameOnlyOverlays() && !overlay->visible();
        };
    }
    ServicesSystem* services = engine_->system<ServicesSystem>();
    if (services) { // a haptic pop is a short rumble of whatever gamepad is there
        // These sinks capture the local host by reference, so they are valid only until the reset
        // after the run.
        services->haptics().setRumbleSink([&host](int ms) { host.rumble(0.4f, 0.8f, ms); });
        services->clipboard().setSink(
            [&host](const std::string& text) { return host.setClipboardText(text); });
    }
    // The host gets only the frames that are left, or -1 for no limit. The clamp matters when
    // earlier steps went past the limit: 100 allowed and 130 run would give -30, which is not a
    // count.
    framesRun_ += host.run(*engine_, options_.frames < 0 ? -1 : std::max(0, options_.frames - framesRun_));
    if (services) {
        services->haptics().setRumbleSink({});
        services->clipboard().setSink({});
    }
    overlay->detach(); // while the window's context is still current
    if (renderer) {
        renderer->setOutput({}); // the window's context is gone
        // Skipping was turned on for the window only; frames rendered after it are drawn in full
        // again.
        renderer->setSkipUnchangedFrames(false);
    }
}

void Run::followOrientation(const Scene& scene) {
    const SceneEntry* entry = SceneCatalogue::byIndex(scene.buildIndex());
    // The index alone is not enough: the name must match too and the entry must have a builder, or
    // the scene counts as portrait.
    const bool landscape = entry && entry->builder && entry->name == scene.name() && entry->landscape;
    const int longSide = std::max(options_.width, options_.height),
              shortSide = std::min(options_.width, options_.height);
    // Only swaps the two sides: 720 by 1280 becomes 1280 by 720 for a landscape scene and turns
    // back for the next portrait one.
    const int w = landscape ? longSide : shortSide, h = landscape ? shortSide : longSide;
    if (w == options_.width && h == options_.height)
        return;
    // Written back to the options, so a later screenshot is made at the turned size.
    options_.width = w;
    options_.height = h;
    if (auto* ui = engine_->system<UiSystem>())
        ui->setScreenSize(vec2(w, h));
    if (auto* renderer = engine_->system<RenderSystem>())
        renderer->setLogicalSize(w, h);
}

std::string Run::dump() const {
    return stateDumpJson(*engine_);
}

int Run::finish() {
    // The outputs are written once; a repeated call returns 0 whatever the first one returned.
    if (finished_)
        return 0;
    finished_ = true;
    int code = windowFailed_ ? 1 : 0;
    // The dump precedes the screenshot because a headless screenshot rebuilds the UI and renders,
    // which could change the state being dumped. A failure sets the code but does not skip the
    // outputs that follow.
    if (!options_.dumpPath.empty() && !writeStateDump(*engine_, options_.dumpPath))
        code = 1;
    if (!options_.screenshotPath.empty() && options_.headless &&
        !writeScreenshot()) // a window writes its own
        code = 1;
    if (options_.stats) {
        std::printf("%s\n", frameStatsJson(engine_->frameCosts(), engine_->frameCostTotals()).c_str());
        std::fflush(stdout);
    }
    return code;
}

bool Run::writeScreenshot() {
    RenderSystem* renderer = engine_->system<RenderSystem>();
    if (!renderer) {
        ZEN_LOG_ERROR("harness", "--screenshot %s: this run has no renderer",
                      options_.screenshotPath.c_str());
        return false;
    }
    // Declared outside the block so the context lives until the image has been saved.
    std::unique_ptr<OffscreenContext> offscreen;
    if (renderer->output().width <= 0) {
        // Headless: the context is made only now, so runs without a screenshot never need GL.
        auto made = OffscreenContext::create(options_.width, options_.height);
        if (!made) {
            ZEN_LOG_ERROR("harness", "--screenshot %s: %s", options_.screenshotPath.c_str(),
                          made.error().text().c_str());
            return false;
        }
        offscreen = std::move(made.value());
        // Size and output have to be set before the rebuild and the render, which depend on them.
        renderer->setLogicalSize(options_.width, options_.height);
        renderer->setOutput(offscreen->output());
        if (auto* ui = engine_->system<UiSystem>())
            (void)ui->rebuild(); // headless frames leave it unpainted
        renderer->render();
    }
    const Status saved = renderer->saveScreenshot(options_.screenshotPath);
    // The output points into the offscreen context, which dies on return, so it is cleared after
    // the save and before the status is looked at; a failed save clears it too.
    if (offscreen)
        renderer->setOutput({});
    if (!saved) {
        ZEN_LOG_ERROR("harness", "--screenshot: %s", saved.error().text().c_str());
        return false;
    }
    ZEN_LOG_INFO("harness", "screenshot written to %s", options_.screenshotPath.c_str());
    return true;
}

} // namespace zen::harness
