// The overlay in a real desktop window on SDL's offscreen driver (EGL, no X): ImGui's backends
// start, F1 shows it, it draws over the game, and it keeps from the game the pointer it covers.
#include "engine/devtools/DevOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopHost.h"
#include "tests/support/DriversStayLoaded.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

using namespace zen;
using namespace zen::devtools;

namespace {

class DevOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine = std::make_unique<Engine>();
        engine->addSystem(std::make_unique<InputSystem>());
        overlay = &engine->addSystem(std::make_unique<DevOverlay>());
        engine->loadSceneNow("Tree", 3, [](Scene& s) {
            s.spawn("ground").spawnChild("pebble").setActive(false);
            s.spawn("light");
        });
    }
    void TearDown() override {
        if (overlay)
            overlay->detach();
        host.reset();
        engine.reset();
    }
    bool open(platform::DesktopSettings settings = {}) {
        host = std::make_unique<platform::DesktopHost>(settings);
        if (Status s = host->open(); !s) {
            skipReason = s.error().text();
            return false;
        }
        if (Status s = overlay->attach(host->sdlWindow(), host->glContext()); !s) {
            skipReason = s.error().text();
            return false;
        }
        host->eventFilter = [this](const SDL_Event& e) { return overlay->handleEvent(e); };
        SDL_GetWindowSize(host->sdlWindow(), &windowW, &windowH);
        return true;
    }
    void push(Uint32 type, SDL_Scancode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(host->sdlWindow());
        SDL_PushEvent(&e);
    }
    void pressF1() {
        push(SDL_KEYDOWN, SDL_SCANCODE_F1);
        push(SDL_KEYUP, SDL_SCANCODE_F1);
        host->run(*engine, 1);
    }
    // The pointer rests at (x, y) for a few frames, then the left button goes down there.
    void pressAt(int x, int y) {
        SDL_WarpMouseInWindow(host->sdlWindow(), x, y);
        host->run(*engine, 3);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(host->sdlWindow());
        SDL_PushEvent(&e);
        host->run(*engine, 1);
    }
    void release() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_RELEASED;
        e.button.windowID = SDL_GetWindowID(host->sdlWindow());
        SDL_PushEvent(&e);
        host->run(*engine, 1);
    }

    std::unique_ptr<Engine> engine;
    DevOverlay* overlay = nullptr;
    std::unique_ptr<platform::DesktopHost> host;
    int windowW = 0, windowH = 0;
    std::string skipReason;
};

} // namespace

TEST_F(DevOverlayTest, F1ShowsItAndItKeepsThePointerItCoversFromTheGame) {
    if (!open())
        GTEST_SKIP() << skipReason;
    ASSERT_TRUE(overlay->attached());
    ASSERT_GT(windowH, 600) << "the overlay's first window must fit above a free strip";
    host->run(*engine, 1);
    EXPECT_FALSE(overlay->visible());
    pressF1();
    EXPECT_TRUE(overlay->visible());

    pressAt(100, 100); // inside the overlay's window
    EXPECT_FALSE(Input::getMouseButton(0));
    release();

    pressAt(windowW / 2, windowH - 10); // below it: the game's
    EXPECT_TRUE(Input::getMouseButton(0));
    release();
    EXPECT_FALSE(Input::getMouseButton(0));

    pressF1();
    EXPECT_FALSE(overlay->visible());
    pressAt(100, 100); // hidden, it takes nothing
    EXPECT_TRUE(Input::getMouseButton(0));
    release();
}

TEST_F(DevOverlayTest, ItDrawsOverTheGameOnlyWhileShown) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zen_overlay_" + std::to_string(getpid()) + ".png"))
            .string();
    platform::DesktopSettings settings;
    settings.screenshotPath = path;
    if (!open(settings))
        GTEST_SKIP() << skipReason;
    auto pixelAt = [&](int x, int y) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        EXPECT_NE(data, nullptr);
        if (!data)
            return 0u;
        // Window units are GL pixels here (no high-DPI scaling on the offscreen driver).
        const unsigned char* p = data + (size_t(y) * size_t(w) + size_t(x)) * 4;
        const unsigned rgb = unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
        stbi_image_free(data);
        return rgb;
    };
    host->run(*engine, 2);
    const unsigned bare = pixelAt(60, 60);
    pressF1();
    host->run(*engine, 2);
    EXPECT_NE(pixelAt(60, 60), bare);
    pressF1();
    host->run(*engine, 2);
    // Within a step per channel: with no depth buffer in the window, the software rasteriser's 8-bit
    // fast path may round the cleared colour one step apart once the overlay has drawn.
    const unsigned after = pixelAt(60, 60);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int(after >> shift & 0xFF), int(bare >> shift & 0xFF), 1)
            << std::hex << after << " " << bare;
    std::filesystem::remove(path);
}
