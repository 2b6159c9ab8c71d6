// The desktop host on SDL's offscreen video driver (EGL, no X): a real window and GL context
// without a display; on X11 when DISPLAY is set (under xvfb-run). Skipped where neither starts.
#include "engine/platform/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DriversStayLoaded.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace zen;
using namespace zen::platform;

namespace {

// f/F: focus lost/gained, P/p: paused/resumed.
struct PauseLog : Behaviour {
    // Keeps only the address, so the string must outlive the scene that holds this behaviour.
    explicit PauseLog(std::string& log) : log_(&log) {}
    void onApplicationFocus(bool focused) override { *log_ += focused ? "F" : "f"; }
    void onApplicationPause(bool paused) override { *log_ += paused ? "P" : "p"; }
    std::string* log_;
};

// Gives each test an engine with input, two catalogued scenes and a host that is made only when
// the test opens one. A test loads a scene, opens the host and then runs a set number of frames.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // SDL reads this when its video starts, so it has to be set before a host opens. The last
        // argument replaces a value already there.
        setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
        SceneCatalogue::clear();
        // The builder holds the fixture's address, which is why TearDown empties the catalogue
        // again.
        SceneCatalogue::registerScene(3, "Tall", [this](Scene& s) { s.spawn("log").add<PauseLog>(pauses); });
        // The closing true marks the scene as landscape; Tall leaves it out and gets the portrait
        // screen.
        SceneCatalogue::registerScene(
            4, "Wide", [](Scene&) {}, true);
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
    }
    void TearDown() override {
        // The host goes before the engine, because its viewport callback may refer to a renderer
        // the engine owns. The engine in turn goes before the members are destroyed, while the
        // string its PauseLog writes to still exists.
        host.reset();
        engine.reset();
        SceneCatalogue::clear();
    }
    // Opens a host, or skips the test when this machine has no SDL video or GL.
    DesktopHost& open(DesktopSettings settings = {}) {
        // The callback is set before opening, so a viewport reported that early is recorded too. A
        // failure is only noted here: GTEST_SKIP returns from the function it stands in, so the
        // skip itself has to happen in the test's body.
        host = std::make_unique<DesktopHost>(settings);
        host->onViewport = [this](const RenderViewport& v) { viewports.push_back(v); };
        if (Status s = host->open(); !s) {
            opened = false;
            skipReason = s.error().text();
        }
        return *host;
    }
    void load(int index) {
        // The index must be registered already, as the entry is used without a check.
        const SceneEntry* e = SceneCatalogue::byIndex(index);
        engine->loadSceneNow(e->name, e->buildIndex, e->builder);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopHost> host;
    std::vector<RenderViewport> viewports;
    std::string pauses;
    bool opened = true;
    std::string skipReason;
};

// Expands to two statements, so it needs braces when used as the body of an if or a loop. The
// caller's semicolon ends the skip message.
#define OPEN_OR_SKIP(...)                                                                                    \
    open(__VA_ARGS__);                                                                                       \
    if (!opened)                                                                                             \
    GTEST_SKIP() << skipReason

} // namespace

TEST_F(DesktopHostTest, RunsTheFramesAskedAndStopsWhenTheEngineOrSdlQuits) {
    load(3);
    OPEN_OR_SKIP();
    EXPECT_EQ(host->run(*engine, 3), 3);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit was queued before the loop began, so a count of 0 means events are handled ahead of
    // the first frame.
    EXPECT_EQ(host->run(*engine, 10), 0);

    engine->requestQuit();
    EXPECT_EQ(host->run(*engine, 10), 0);
}

TEST_F(DesktopHostTest, ALandscapeSceneTurnsTheLogicalScreenAndTheViewportFitsTheWindow) {
    load(3);
    OPEN_OR_SKIP();
    // A 720 x 1280 screen in a square window is limited by the height: 1000 * 720 / 1280 = 562.5
    // gives a width of 563, and half of the 437 pixels left over puts x at 218.
    host->resizeWindow(1000, 1000);
    ASSERT_EQ(host->run(*engine, 1), 1);
    ASSERT_FALSE(viewports.empty());
    EXPECT_EQ(viewports.back().logicalWidth, 720);
    EXPECT_EQ(viewports.back().x, 218);
    EXPECT_EQ(viewports.back().width, 563);
    EXPECT_EQ(viewports.back().height, 1000);

    load(4);
    // The scene changed while the window was open; one frame is enough for the host to take up the
    // new orientation.
    ASSERT_EQ(host->run(*engine, 1), 1);
    EXPECT_EQ(host->logicalSize(), glm::ivec2(1280, 720));
    const RenderViewport v = viewports.back();
    EXPECT_EQ(v.logicalWidth, 1280);
    EXPECT_EQ(v.logicalHeight, 720);
    // The window turned with the screen, so the landscape screen fills it.
    EXPECT_GT(v.width, v.height);
    // The tolerance leaves room for rounding the viewport to whole pixels.
    EXPECT_NEAR(float(v.width) / float(v.height), 1280.f / 720.f, 0.01f);
}

TEST_F(DesktopHostTest, AFixedSizeStaysWhateverTheSceneAsks) {
    // Wide would turn the screen to 1280 x 720, so keeping the portrait size can only come from
    // the setting.
    load(4);
    DesktopSettings settings;
    settings.sizeFixed = true;
    OPEN_OR_SKIP(settings);
    ASSERT_EQ(host->run(*engine, 1), 1);
    EXPECT_EQ(host->logicalSize(), glm::ivec2(720, 1280));
}

TEST_F(DesktopHostTest, F11TogglesFullscreenAndEscapeReachesTheGameAsTheBackKey) {
    load(3);
    OPEN_OR_SKIP();
    ASSERT_EQ(host->run(*engine, 1), 1);
    ASSERT_FALSE(host->fullscreen());
    // Both keys are queued before a single frame, so the host must act on one and pass on the
    // other in the same pass. Only the scancode is filled in, so the keys have to be recognised by
    // that and not by the key symbol.
    for (SDL_Scancode sc : {SDL_SCANCODE_F11, SDL_SCANCODE_ESCAPE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    ASSERT_EQ(host->run(*engine, 1), 1);
    EXPECT_TRUE(host->fullscreen());
    EXPECT_TRUE(engine->system<InputSystem>()->keyDown(KeyCode::Escape));
    EXPECT_EQ(DesktopHost::running(), nullptr); // only while the loop runs
}

// Losing the focus or being minimised suspends the app: the game's clock stands still over the
// frames that pass, and runs on once the window is back.
TEST_F(DesktopHostTest, LosingTheFocusOrMinimisingSuspendsTheAppUntilTheWindowIsBack) {
    load(3);
    OPEN_OR_SKIP();
    ASSERT_EQ(host->run(*engine, 1), 1); // whatever focus the window system gives a new window
    // Starts from a known state: focused, and with an empty log, so that the letters from the
    // window's first frame do not count.
    engine->setApplicationFocus(true);
    pauses.clear();
    auto push = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    const struct {
        Uint8 event;
        bool suspended;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_RESTORED, false}};
    for (const auto& step : steps) {
        push(step.event);
        const double before = Time::time();
        // Frames are counted even while suspended; only the game's clock stops.
        ASSERT_EQ(host->run(*engine, 3), 3);
        EXPECT_EQ(engine->suspended(), step.suspended) << int(step.event);
        if (step.suspended)
            EXPECT_EQ(Time::time(), before) << "the clock ran while suspended, event " << int(step.event);
        else
            EXPECT_GT(Time::time(), before) << "the clock stood still after event " << int(step.event);
    }
    // One letter for each step: losing the focus logs no pause and minimising logs no loss of
    // focus, though both suspend the engine.
    EXPECT_EQ(pauses, "fFPp");
}

TEST_F(DesktopHostTest, TheScreenshotShowsTheScreenBetweenDarkBars) {
    load(3);
    const std::string path = (std::filesystem::temp_directory_path() / "zen_desktop_host_shot.png").string();
    // A file left by an earlier run would otherwise pass for this one's screenshot.
    std::filesystem::remove(path);
    DesktopSettings settings;
    settings.screenshotPath = path;
    OPEN_OR_SKIP(settings);
    // The offscreen driver keeps its first surface size, so bars exist only where windows resize.
    const bool resizes = std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
    if (resizes)
        host->resizeWindow(400, 300);
    ASSERT_EQ(host->run(*engine, 2), 2);
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so the lookup below can step by 4.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no screenshot at " << path;
    const RenderViewport v = host->viewport();
    auto at = [&](int x, int y) {
        const unsigned char* p = px + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The image's rows run from the top and the viewport's y from the bottom, hence the flip for
    // the corner. No renderer is added in this test, so the host's own clearing gives the screen
    // its colour.
    const glm::ivec3 screen = at(w / 2, h / 2), screenCorner = at(v.x + 2, h - 1 - (v.y + 2));
    // Taken at different heights, so equal colours also show that the bars are even.
    const glm::ivec3 leftBar = at(2, h / 2), rightBar = at(w - 3, 10);
    stbi_image_free(px);
    std::filesystem::remove(path);
    EXPECT_GT(screen.r + screen.g + screen.b, 3 * 200); // calm and light
    EXPECT_EQ(screenCorner, screen);
    if (resizes) {
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 300);
        // In a 400 x 300 window the screen is about 169 wide, which leaves roughly 115 pixels on
        // each side.
        EXPECT_GT(v.x, 100);
        EXPECT_EQ(leftBar, rightBar);
        EXPECT_LT(leftBar.r + leftBar.g + leftBar.b, 3 * 80); // soft dark
    }
}

TEST_F(DesktopHostTest, WithoutAReachableDisplayOpenFailsRatherThanRunInvisibly) {
    // No driver asked for and a display nobody serves: SDL would quietly fall back to offscreen.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":987", 1);
    // A host of its own, since the fixture's open() would turn the expected failure into a skip.
    DesktopHost unseen;
    const Status s = unseen.open();
    // Restored before the first assertion, which returns from the test on failure and would leave
    // the false display to later tests.
    display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
    ASSERT_FALSE(s.ok());
    EXPECT_FALSE(unseen.isOpen());
    EXPECT_NE(s.error().text().find("desktop"), std::string::npos) << s.error().text();
}

// The renderer paints the whole logical screen, so the host clears only the bars; and since a
// window's back buffer is gone after the swap, reading the frame back draws it again for the caller.
TEST_F(DesktopHostTest, ARendererFillsTheScreenBetweenTheBarsAndReadsItsFrameBackAfterTheSwap) {
    SceneCatalogue::registerScene(5, "Mint", [](Scene& s) {
        s.spawn("Camera").add<Camera>().setBackground({0.2f, 0.8f, 0.4f, 1.f});
    });
    RenderSystem& renderer = engine->addSystem(std::make_unique<RenderSystem>());
    load(5);
    const std::string path =
        (std::filesystem::temp_directory_path() / "zen_desktop_host_render.png").string();
    std::filesystem::remove(path);
    DesktopSettings settings;
    settings.screenshotPath = path;
    // Leaves the screen area to the renderer, so mint there can only have come from the camera's
    // background.
    settings.clearViewport = false;
    OPEN_OR_SKIP(settings);
    // Replaces the fixture's recorder and passes each viewport on, so that the renderer draws at
    // the host's logical size and between its bars.
    host->onViewport = [&](const RenderViewport& v) {
        renderer.setLogicalSize(v.logicalWidth, v.logicalHeight);
        renderer.setOutput({v.framebuffer, v.x, v.y, v.width, v.height});
    };
    const bool resizes = std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
    if (resizes)
        host->resizeWindow(400, 300);
    ASSERT_EQ(host->run(*engine, 3), 3);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    const RenderViewport v = host->viewport();
    auto at = [&](int x, int y) { // bottom-left origin, as GL reads
        const unsigned char* p = px + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The camera's background in bytes: 0.2, 0.8 and 0.4 times 255.
    const glm::ivec3 mint(51, 204, 102);
    // Two opposite corners, each one pixel in from the edge, so a picture that is shifted or too
    // small would show up.
    const glm::ivec3 inside = at(v.x + 1, v.y + 1), insideTop = at(v.x + v.width - 2, v.y + v.height - 2);
    const glm::ivec3 bar = resizes ? at(1, h / 2) : glm::ivec3(0);
    stbi_image_free(px);
    std::filesystem::remove(path);
    for (const glm::ivec3& p : {inside, insideTop})
        EXPECT_LE(glm::length(glm::vec3(p - mint)), 3.f) << p.r << "," << p.g << "," << p.b;
    if (resizes) {
        EXPECT_LT(bar.r + bar.g + bar.b, 3 * 80) << "the bar is cleared dark";
    }

    std::vector<uint8_t> rgba;
    int rw = 0, rh = 0;
    ASSERT_TRUE(renderer.readPixels(rgba, rw, rh));
    // The frame comes back at the viewport's size, without the window's bars.
    EXPECT_EQ(rw, v.width);
    EXPECT_EQ(rh, v.height);
    // Byte offsets of the first, middle and last pixel, four bytes to each.
    for (size_t i : {size_t(0), (size_t(rh / 2) * rw + rw / 2) * 4, rgba.size() - 4})
        EXPECT_LE(glm::length(glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) - glm::vec3(mint)), 3.f) << i;
    // Takes the renderer off the window's framebuffer before TearDown destroys the host.
    renderer.setOutput({});
}
