// DesktopHost: the app in a desktop window. An SDL2 window with a GL 3.3 core context shows the
// logical screen letterboxed and scaled; SDL input (mouse, fingers, keys, wheel, gamepads, sensors)
// goes into the engine's InputSystem; vsync or the display's rate paces the frames. Losing the focus
// or being minimised suspends the app (Engine::setApplicationFocus / setApplicationPaused): the loop
// then sleeps on the event queue, rendering and simulating nothing, until the window comes back.
// Keys the host keeps for itself: F11 toggles fullscreen. Escape reaches the game as the back key.
#pragma once

#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace zen {
class Engine;
}
union SDL_Event;
struct SDL_Window;

namespace zen::platform {

// Where the renderer draws this frame: the logical screen's rectangle in the window's
// framebuffer (GL pixels, origin bottom-left), and the logical size it stands for.
struct RenderViewport {
    unsigned framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int logicalWidth = 720, logicalHeight = 1280;
};

struct DesktopSettings {
    std::string title = "Zentovo";
    int logicalWidth = 720, logicalHeight = 1280;
    bool sizeFixed = false; // otherwise a landscape scene turns the logical screen to 1280 x 720
    int fpsCap = 60;        // the sleep cap used when vsync is off or does not block; 0: none
    double maxDelta = 0.1;  // seconds; a stall hands the engine at most this
    bool vsync = true;
    bool fullscreen = false;
    bool controllerMotion = false; // a gamepad's own accelerometer and gyroscope replace the emulation
    bool clearViewport = true; // paint the logical screen a calm colour first (false: a renderer covers it)
    // Seconds without the player's input after which a screen that may idle (mayIdle) slows to
    // idleFps; 0: never (a scripted run drives itself).
    double idleAfter = 5.0;
    int idleFps = 6;
    std::string
        screenshotPath; // PNG of the whole window, read back on the frame that --frames or a quit ends
};

class DesktopHost {
public:
    explicit DesktopHost(DesktopSettings settings = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and the GL context; the error names what SDL refused.
    [[nodiscard]] Status open();
    [[nodiscard]] bool isOpen() const;

    // Frames until the window closes, the engine asks to quit, or `frameLimit` frames (-1: none).
    // Returns the frames run.
    int run(Engine& engine, int frameLimit = -1);

    // Called when the viewport changes (and once before the first frame): the renderer's output.
    std::function<void(const RenderViewport&)> onViewport;
    // Called after the first frame has been presented (start-up measurements).
    std::function<void()> onFirstFrame;
    // Whether the engine's last frame drew a new picture; when it says no, the swap is skipped and
    // the window keeps showing the last one. Unset: every frame is new.
    std::function<bool()> frameDrawn;
    // Whether the screen's motion is decoration that may slow down once the player is away (a
    // screen of only UI). Unset: never.
    std::function<bool()> mayIdle;
    // The window's picture was lost or changed size: the next frame must draw in full.
    std::function<void()> onExposed;
    // Sees every SDL event before the game does (a developer overlay); true keeps it from the game.
    // F11 and window events are the host's own and still act.
    std::function<bool(const SDL_Event&)> eventFilter;

    [[nodiscard]] RenderViewport viewport() const;
    [[nodiscard]] glm::ivec2 logicalSize() const;
    [[nodiscard]] bool fullscreen() const;
    void setFullscreen(bool on);
    // The window's size in window units, as a player dragging its border would set it.
    void resizeWindow(int width, int height);

    // Haptics: rumbles every connected gamepad that can; intensities 0..1. False when none did.
    bool rumble(float lowFrequency, float highFrequency, int durationMs);
    // The host whose loop is running, for device services (haptics) that have no other way to it.
    [[nodiscard]] static DesktopHost* running();
    [[nodiscard]] int gamepadCount() const;
    // The system clipboard; false when the window system refused the text.
    bool setClipboardText(const std::string& text);
    // For tools that draw into the window themselves (ImGui's backends); null until open().
    [[nodiscard]] SDL_Window* sdlWindow() const;
    [[nodiscard]] void* glContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen::platform
