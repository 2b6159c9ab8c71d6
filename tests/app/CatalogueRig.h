// What the checks over the whole catalogue share: the list of scenes to cover (every registered
// scene, and which of them a menu card or random play can open), a fresh process per run, scripted
// input written to files, and the player's ways in and out of a scene.
#pragma once

#include "app/ScenePlan.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "tests/app/BootRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace app::test {

struct CatalogueScene {
    int buildIndex = -1;
    std::string name;
    bool reachable = false; // a menu card or random play opens it
    bool hasCard = false;
};

// Every registered scene with a builder, by build index; the catalogue is left empty again.
inline std::vector<CatalogueScene> catalogueScenes() {
    zen::SceneCatalogue::clear();
    app::registerAllScenes();
    std::vector<CatalogueScene> out;
    for (const zen::SceneEntry& e : zen::SceneCatalogue::all()) {
        if (!e.builder)
            continue;
        CatalogueScene s{e.buildIndex, e.name};
        for (const app::PlannedScene& p : app::scenePlan())
            if (p.buildIndex == e.buildIndex && p.section != app::MenuSection::None)
                s.hasCard = true;
        const bool drawn = e.buildIndex >= shell::MainMenu::minLevelIndex &&
                           e.buildIndex <= shell::MainMenu::maxLevelIndex && e.buildIndex != 8;
        s.reachable = s.hasCard || drawn;
        out.push_back(std::move(s));
    }
    zen::SceneCatalogue::clear();
    return out;
}

inline std::vector<CatalogueScene> reachableScenes() {
    std::vector<CatalogueScene> out;
    for (CatalogueScene& s : catalogueScenes())
        if (s.reachable)
            out.push_back(std::move(s));
    return out;
}

// "17.PopIt" -> "17_PopIt", "Game" -> "2_Game": a CTest name that says which scene failed.
inline std::string caseName(const ::testing::TestParamInfo<CatalogueScene>& info) {
    std::string out;
    if (info.param.name.empty() || !std::isdigit(static_cast<unsigned char>(info.param.name[0])))
        out = std::to_string(info.param.buildIndex) + "_";
    for (char c : info.param.name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const CatalogueScene& s) {
    return os << s.buildIndex << " " << s.name;
}

class CatalogueTest : public ::testing::TestWithParam<CatalogueScene> {
protected:
    void SetUp() override {
        resetProcessState();
        zen::SceneCatalogue::clear();
        app::registerAllScenes();
        dir_ = std::filesystem::temp_directory_path() /
               ("zen-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        std::filesystem::remove_all(dir_);
        resetProcessState();
    }

    [[nodiscard]] static zen::harness::RunOptions optionsFor(const std::string& scene, uint64_t seed = 7) {
        zen::harness::RunOptions o;
        o.scene = scene;
        o.seed = seed;
        return o;
    }
    [[nodiscard]] std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Feeds FRAME VERB ARGS lines (frames from now) to the run, as --input would.
    void play(zen::harness::Run& run, const std::string& lines) {
        const std::string file = path("input" + std::to_string(++scripts_) + ".txt");
        std::ofstream(file) << lines;
        const zen::Status loaded = run.loadScript(file);
        ASSERT_TRUE(loaded.ok()) << loaded.error().text() << "\n" << lines;
    }
    // The last lines of the log, for a failure message.
    [[nodiscard]] static std::string logTail(size_t lines = 8) {
        const std::vector<std::string> all = zen::Log::recent();
        std::string out;
        for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
            out += "\n  " + all[i];
        return out;
    }
    [[nodiscard]] static std::string sceneName(zen::harness::Run& run) {
        return run.engine().activeScene().name();
    }

    // Controls of the active scene a player would take for "back to the menu": pressable buttons
    // on screen whose name says back, home or menu; the shell's own back button first.
    [[nodiscard]] static std::vector<std::string> backControls(zen::harness::Run& run) {
        std::vector<std::string> out;
        zen::Scene& scene = run.engine().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            for (zen::Button* b : scene.root(i).getAllInChildren<zen::Button>()) {
                zen::SceneObject& o = b->object();
                std::string lower = o.name();
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const bool named = lower.find("back") != std::string::npos ||
                                   lower.find("home") != std::string::npos ||
                                   lower.find("menu") != std::string::npos;
                if (!named || !b->interactable || !o.activeInHierarchy() || !zen::locateUi(o))
                    continue;
                if (o.name() == "BackButton")
                    out.insert(out.begin(), o.path());
                else
                    out.push_back(o.path());
            }
        return out;
    }

    // Takes the player's way back to "MainMenu": the back key first, then each back control in
    // turn. A way back may ask first ("Leave?"), as a player is asked: the back key is then pressed
    // again, and a back control that a tap brought up is tapped too. Returns how it got there
    // ("key Escape", "tap <path>"), or "" when nothing did.
    std::string goBack(zen::harness::Run& run, bool escape = true, bool taps = true) {
        const std::string scene = sceneName(run);
        if (escape)
            for (const char* how : {"key Escape", "key Escape twice"}) {
                play(run, "0 key Escape\n");
                run.stepFrames(90);
                if (sceneName(run) == "MainMenu")
                    return how;
                if (sceneName(run) != scene)
                    break;
            }
        if (taps) {
            const std::vector<std::string> shown = backControls(run);
            for (const std::string& control : shown) {
                play(run, "0 click " + control + "\n");
                run.stepFrames(90);
                if (sceneName(run) == "MainMenu")
                    return "tap " + control;
                if (sceneName(run) != scene)
                    break;
                for (const std::string& confirm : backControls(run)) {
                    if (std::find(shown.begin(), shown.end(), confirm) != shown.end())
                        continue;
                    play(run, "0 click " + confirm + "\n");
                    run.stepFrames(90);
                    if (sceneName(run) == "MainMenu")
                        return "tap " + control + ", then " + confirm;
                    break;
                }
            }
        }
        return {};
    }

    // Random taps, drags, tilts and keys over the middle of the screen, clear of the shell's top bar
    // and the banner: a player fiddling with the toy, never the back key.
    [[nodiscard]] static std::string fiddle(uint64_t seed, int frames, int width, int height) {
        zen::RandomStream r(seed);
        auto x = [&] { return std::to_string(static_cast<int>(r.range(0.2f, 0.8f) * width)); };
        auto y = [&] { return std::to_string(static_cast<int>(r.range(0.25f, 0.75f) * height)); };
        static constexpr const char* kKeys[] = {"Left", "Right", "Up", "Down", "Space", "Return"};
        std::string out;
        for (int f = 0; f < frames;) {
            const std::string at = std::to_string(f) + " ";
            switch (r.range(0, 4)) {
            case 0: // a tap
                out += at + "press " + x() + " " + y() + "\n" + std::to_string(f + 3) + " release\n";
                f += 6;
                break;
            case 1: { // a drag
                out += at + "press " + x() + " " + y() + "\n";
                for (int k = 1; k <= 8; ++k)
                    out += std::to_string(f + k * 2) + " move " + x() + " " + y() + "\n";
                out += std::to_string(f + 18) + " release\n";
                f += 22;
                break;
            }
            case 2:
                out += at + "tilt " + std::to_string(r.range(-0.8f, 0.8f)) + " " +
                       std::to_string(r.range(-0.8f, 0.8f)) + " -0.6\n";
                f += 8;
                break;
            default:
                out += at + "key " + kKeys[r.range(0, 6)] + "\n";
                f += 4;
                break;
            }
        }
        return out;
    }

    std::filesystem::path dir_;
    int scripts_ = 0;
    static inline int runs_ = 0;
};

} // namespace app::test
