// Run: one run of the app, headless or in a window, from the options to the exit reports (dump,
// screenshot, stats). Scene tests use it directly:
//   zen::harness::Run run({.scene = "Maze", .seed = 7});
//   run.loadScript("tests/games/maze/solve.txt");
//   run.stepFrames(600);
#pragma once

#include "engine/core/Engine.h"
#include "engine/harness/RunOptions.h"

#include <memory>
#include <string>

namespace zen::harness {

class Run {
public:
    explicit Run(RunOptions options);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Set-up failed (bad flag value, script, or unknown first scene); error() says why.
    [[nodiscard]] bool ok() const { return !error_; }
    [[nodiscard]] const std::optional<Error>& error() const { return error_; }

    [[nodiscard]] Status loadScript(const std::string& path);
    void stepFrames(int n);
    // Frames until --frames is reached or something asks to quit; in a window, the desktop loop.
    void runToEnd();
    // Writes what the options ask for at exit; returns the process exit code.
    int finish();

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] SceneObject* find(std::string_view pathOrName) const { return engine_->find(pathOrName); }
    [[nodiscard]] std::string dump() const;
    [[nodiscard]] int framesRun() const { return framesRun_; }
    [[nodiscard]] const RunOptions& options() const { return options_; }

private:
    void setUp();
    void followOrientation(const Scene& scene);
    void runWindow(); // the desktop loop; a window that cannot open makes finish() fail
    bool writeScreenshot();

    RunOptions options_;
    std::optional<Error> error_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
    int framesRun_ = 0;
    bool finished_ = false;
    bool ownsLogFile_ = false;
    bool windowFailed_ = false;
};

} // namespace zen::harness
