// zentovo: the app's entry point. The command line is parsed here and nowhere else.
#include "ads/RemoteConfigController.h"
#include "app/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/services/DeviceInfo.h"
#include "shell/LoadSceneSplash.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kVersion = "0.1.0";

// Prints one tab-separated row for each build index, gaps included, so row numbers stay equal to
// indices for a script that reads the output. The last column depends on builders, so the scenes
// have to be registered before this is called.
void listScenes() {
    for (int i = 0; i < zen::SceneCatalogue::kSceneCount; ++i) {
        // The entry can be null for an index without a scene. Such a row still prints, with a
        // blank name and "no". A planned scene that has no builder keeps its name but also gets
        // "no", for example 17, 17.PopIt, no.
        const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(i);
        std::printf("%d\t%s\t%s\n", i, e ? e->name.c_str() : "", e && e->builder ? "yes" : "no");
    }
}

} // namespace

int main(int argc, char** argv) {

    zen::harness::RunOptions options;
    bool headless = false;
    bool listOnly = false;
    bool version = false;
    std::string size;
    std::string quality;
    uint64_t seed = 0;
    bool userPrefs = true;

    CLI::App cli{"Zentovo: fidget toys and casual games behind one menu"};
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.add_flag("--headless", headless, "No window, no audio device; the frame clock is fixed");
    cli.add_option("--scene", options.scene,
                   "Start in this scene (name or build index) instead of the splash");
    cli.add_option("--frames", options.frames, "Run N frames, then exit 0")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", options.fixedDt, "Seconds per frame in headless mode")
        ->check(CLI::Range(0.0001, 1.0));
    // The option handle is kept because 0 is a valid seed: the value alone can't tell "--seed 0"
    // from no flag at all.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed every random generator");
    cli.add_option("--size", size, "Logical screen size WxH (default 720x1280)");
    auto* prefsOpt =
        cli.add_option("--prefs", options.prefsPath, "Preferences file (default: the user data folder)");
    cli.add_option("--pref", options.prefAssignments,
                   "Set a preference first: KEY=i:3, KEY=f:0.5 or KEY=s:text");
    cli.add_option("--input", options.inputScript, "Scripted input file (FRAME VERB ARGS lines)");
    cli.add_option("--dump", options.dumpPath, "At exit write the state dump as JSON to FILE");
    cli.add_option("--screenshot", options.screenshotPath, "At exit render the last frame to a PNG");
    auto* qualityOpt =
        cli.add_option("--quality", quality,
                       "Render at this level, low or high, in the window and the screenshot (default: the "
                       "device's tier)");
    cli.add_flag("--stats", options.stats, "At exit print frame cost statistics as one JSON line");
    cli.add_option("--log", options.logPath, "Write the log to FILE as well");
    // Bound straight to a static member, so parsing sets it before any scene exists to read it.
    cli.add_option("--remote-config", ads::RemoteConfigController::source,
                   "Remote configuration: a JSON file or an http(s):// address (default: built-in values)");
    cli.add_option("--monkey", options.monkeyRate, "Seeded random input at RATE events per second")
        ->check(CLI::Range(0.0, 10000.0));
    cli.add_flag("--list-scenes", listOnly, "Print every build index, its name and whether it exists yet");
    cli.add_flag("--version", version, "Print the version and exit");
    // CLI11 reports help, unknown flags and failed range checks by throwing, so all of them end up
    // in the one handler below.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every other refusal is a usage error, which GNU tools exit 2 for.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Answered before any scene is registered or the engine is started. With both --version and
    // --list-scenes given, this one wins.
    if (version) {
        std::printf("zentovo %s\n", kVersion);
        return 0;
    }
    if (listOnly) {
        app::registerAllScenes();
        listScenes();
        return 0;
    }
    // "720x1280" gives 720 as first (width) and 1280 as second (height). sizeGiven records that
    // the user asked for this size, which the numbers alone can't show when they equal the
    // default.
    if (!size.empty()) {
        auto parsed = zen::harness::parseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "zentovo: %s\n", parsed.error().text().c_str());
            return 2;
        }
        options.width = parsed->first;
        options.height = parsed->second;
        options.sizeGiven = true;
    }
    // Tests whether the flag was present, not its text, so options.quality stays untouched without
    // it.
    if (*qualityOpt) {
        auto parsed = zen::harness::parseQuality(quality);
        if (!parsed) {
            std::fprintf(stderr, "zentovo: %s\n", parsed.error().text().c_str());
            return 2;
        }
        options.quality = *parsed;
    }
    if (*seedOpt)
        options.seed = seed;
    if (!*prefsOpt && userPrefs)
        options.prefsPath = zen::Prefs::defaultPath();
    // Without a display there is no window to open: run headless rather than fail.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One non-empty variable is enough for a window, and a variable set to an empty string counts
    // as absent. --headless wins over both.
    options.headless = headless || !((display && *display) || (wayland && *wayland));
    // Needs the final headless value from the line above, and has to fill the catalogue before the
    // run is built with the scene option.
    app::registerAllScenes(!options.headless);
    // A run that starts past the splash gets the tier the splash would have chosen on this device.
    shell::LoadSceneSplash::applyDeviceTier(zen::DeviceInfo::systemMemorySize());

    // Every option must be settled by here. A failed start is reported through ok() and exits with
    // 2, like a usage error.
    zen::harness::Run run(options);
    if (!run.ok()) {
        std::fprintf(stderr, "zentovo: %s\n", run.error()->text().c_str());
        return 2;
    }
    run.runToEnd();
    // The harness's result becomes the exit code of the process.
    return run.finish();
}
