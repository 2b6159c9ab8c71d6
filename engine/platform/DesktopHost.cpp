/*
 * Opens an SDL window with a GL 3.3 core context and drives the engine from it, one frame per turn
 * of a loop. open() must succeed before run(), which without a window returns 0 at once. Each
 * running turn polls SDL events, turns them into input events, pushes those to the engine's input
 * system, fits the logical screen to the scene, clears, runs the engine frame and swaps. A
 * suspended engine takes a slower path that waits on the event queue instead of drawing. Window
 * geometry is shared through the letterbox held by the input translator, so pointer mapping and
 * drawing use the same rectangle.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlInput.h"

// Must stand before the GL header, which declares the function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace zen::platform {
namespace {

// The full wish list. open() falls back to video and events alone when these do not all start.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
// Bars: a soft dark slate; the screen before a renderer draws: the cool background's top colour.
constexpr float kBarColour[4] = {0.137f, 0.145f, 0.184f, 1.f};
constexpr float kScreenColour[4] = {0.918f, 0.957f, 0.984f, 1.f};
constexpr double kWindowShare = 0.9; // of the display's usable height the first window takes
// How long a suspended loop sleeps on the event queue between its (empty) frames: short enough
// for a scripted run to go on, long enough to cost nothing.
constexpr int kSuspendedWaitMs = 100;
// The host whose run() is on the stack, or null. run() saves the previous value and puts it back,
// so a nested run leaves the outer one in place.
DesktopHost* gRunning = nullptr;

// A steady clock, so a change of the system time cannot make a frame's delta jump. Its zero point
// is arbitrary: only differences between two calls mean anything.
double seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// What the player does, as opposed to what devices report on their own (sensors, hot-plugging).
bool isPlayerInput(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    // Window events count as input too, so a resize or a change of focus also ends the idle rate.
    case SDL_WINDOWEVENT:
        return true;
    default:
        return false;
    }
}

// The largest size of the logical aspect that fits a share of the display, never above 1:1.
glm::ivec2 windowSizeFor(glm::ivec2 logical, glm::ivec2 usable) {
    // Callers pass a rectangle that stays zero when SDL cannot report the display's bounds; the
    // window then gets the logical size unscaled.
    if (usable.x <= 0 || usable.y <= 0)
        return logical;
    // The tightest of the three limits wins. A logical 720x1280 on a usable 1280x800 gives min(1,
    // 1.6, 0.5625), so the window becomes 405x720.
    const double scale =
        std::min({1.0, kWindowShare * usable.x / logical.x, kWindowShare * usable.y / logical.y});
    return {std::max(1, int(logical.x * scale)), std::max(1, int(logical.y * scale))};
}

// The app's icon from the asset folder; without the file the window keeps the system's default.
void setWindowIcon(SDL_Window* window) {
    const std::string path = assetDir() + "/icons/zentovo.png";
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, which the 32-bit format and
    // the pitch of w * 4 below rely on.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return;
    // The surface borrows the pixel memory rather than copying it, so the pixels may be freed only
    // after the surface is.
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

} // namespace

struct DesktopHost::Impl {
    DesktopSettings settings;
    // The subsystems open() actually started; the destructor quits exactly these.
    Uint32 initialised = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    SdlInput input;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::vector<SDL_Sensor*> sensors;
    glm::ivec2 logical{720, 1280};
    // The window size is in screen units, the drawable in pixels; on a high-DPI display they
    // differ. GL calls need the drawable.
    glm::ivec2 windowSize{0}, drawable{0};
    bool vsync = false;
    bool fullscreen = false;
    // Set by each geometry refresh and taken by run(), so several changes in one turn lead to a
    // single onViewport call.
    bool viewportDirty = true;
    bool quit = false;
    int activeScene = -2;
    double lastInput = 0.0; // seconds() of the player's latest input

    // Members are initialised in the order of their declaration: settings comes before logical, so
    // it is already filled when logical reads it. The parameter has been moved from by then.
    explicit Impl(DesktopSettings s)
        : settings(std::move(s)), logical(settings.logicalWidth, settings.logicalHeight) {}

    // Has to follow each change of the window's size or of the logical size; otherwise the
    // letterbox, and with it pointer positions and the viewport, would describe the old layout.
    void refreshGeometry() {
        SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
        SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
        input.setGeometry(windowSize, drawable, logical);
        viewportDirty = true;
    }

    RenderViewport viewport() const {
        const Letterbox& box = input.letterbox();
        return RenderViewport{0, box.x, box.y, box.width, box.height, logical.x, logical.y};
    }

    // Takes a device index, which shifts as devices come and go. Pads are therefore stored under
    // their instance id, the number a removal event carries.
    void openPad(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            ZEN_LOG_WARN("platform", "gamepad %d could not be opened: %s", deviceIndex, SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // open() opens the pads present at the start and SDL also announces them as added, so the
        // same pad can arrive here twice.
        if (pads.count(id)) {
            SDL_GameControllerClose(pad); // SDL hands out a reference per open; keep one
            return;
        }
        pads[id] = pad;
        if (settings.controllerMotion) {
            // Input is told of a real sensor only once the pad has it and enabling it has worked.
            for (SDL_SensorType type : {SDL_SENSOR_ACCEL, SDL_SENSOR_GYRO})
                if (SDL_GameControllerHasSensor(pad, type) &&
                    SDL_GameControllerSetSensorEnabled(pad, type, SDL_TRUE) == 0)
                    (type == SDL_SENSOR_ACCEL ? input.setRealAccelerometer(true)
                                              : input.setRealGyroscope(true));
        }
        const char* name = SDL_GameControllerName(pad);
        ZEN_LOG_INFO("platform", "gamepad connected: %s", name ? name : "unnamed");
    }

    void closePad(SDL_JoystickID id) {
        auto it = pads.find(id);
        // A removal can name a device that was never opened, such as a joystick that is no game
        // controller.
        if (it == pads.end())
            return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
    }

    void openSensors() {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            const SDL_SensorType type = SDL_SensorGetDeviceType(i);
            if (type != SDL_SENSOR_ACCEL && type != SDL_SENSOR_GYRO)
                continue;
            if (SDL_Sensor* s = SDL_SensorOpen(i)) {
                sensors.push_back(s);
                type == SDL_SENSOR_ACCEL ? input.setRealAccelerometer(true) : input.setRealGyroscope(true);
                ZEN_LOG_INFO("platform", "device sensor: %s", SDL_SensorGetName(s));
            }
        }
    }

    // The flag changes only after SDL agrees, so a refused switch leaves it matching the window.
    // The desktop variant keeps the display's current mode. Geometry is read at once instead of
    // waiting for the resize event.
    void setFullscreen(bool on) {
        if (!window || on == fullscreen)
            return;
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            ZEN_LOG_WARN("platform", "cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
            return;
        }
        fullscreen = on;
        refreshGeometry();
    }

    // A landscape scene turns the logical screen; a window (not fullscreen) turns with it.
    void followScene(Engine& engine) {
        // Runs each frame, but goes on only when the active scene's index has changed since the
        // last call.
        const int index = engine.activeScene().buildIndex();
        if (index == activeScene)
            return;
        activeScene = index;
        if (settings.sizeFixed)
            return;
        // A scene without a catalogue entry counts as portrait.
        const SceneEntry* entry = SceneCatalogue::byIndex(index);
        const bool landscape = entry && entry->landscape;
        // Only the lengths of the configured sides matter, not their order: both 720x1280 and
        // 1280x720 give 1280x720 for a landscape scene and 720x1280 for a portrait one.
        const int longSide = std::max(settings.logicalWidth, settings.logicalHeight);
        const int shortSide = std::min(settings.logicalWidth, settings.logicalHeight);
        const glm::ivec2 wanted =
            landscape ? glm::ivec2(longSide, shortSide) : glm::ivec2(shortSide, longSide);
        if (wanted == logical)
            return;
        logical = wanted;
        // A fullscreen or maximised window keeps its size; there only the logical size turns and
        // the letterbox adapts.
        if (!fullscreen && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
            SDL_Rect usable{0, 0, 0, 0};
            // SDL reports a failed display lookup as a negative index, which is taken as display
            // 0.
            SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable);
            const glm::ivec2 size = windowSizeFor(logical, {usable.w, usable.h});
            SDL_SetWindowSize(window, size.x, size.y);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        refreshGeometry();
    }

    // These point at the host's own callbacks while run() is active and are null otherwise. Being
    // pointers, they pick up a callback that is replaced during the run.
    std::function<bool(const SDL_Event&)>* filter = nullptr;
    std::function<void()>* exposedHook = nullptr;
    bool filtered(const SDL_Event& e) { return filter && *filter && (*filter)(e); }

    void exposed() {
        if (exposedHook && *exposedHook)
            (*exposedHook)();
    }

    // Drains the queue completely; what handle() produces is appended to events, which the caller
    // clears.
    void pump(Engine& engine, SdlInput::Events& events) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(engine, e, events);
    }

    // Window, app and device events are dealt with here and bypass the filter. Keys and whatever
    // has no case of its own reach the input translator only if the filter does not claim them.
    void handle(Engine& engine, const SDL_Event& e, SdlInput::Events& events) {
        if (isPlayerInput(e.type))
            lastInput = seconds();
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                refreshGeometry();
                exposed();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                exposed();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The key and button releases that follow may go to another window, so everything
                // held is released now; a key would otherwise stay down in the game.
                input.releaseAll(events);
                engine.setApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.setApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                input.releaseAll(events);
                engine.setApplicationPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                engine.setApplicationPaused(false);
                exposed();
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.setApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.setApplicationPaused(false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Input sees the removal while the pad is still open; closing comes after.
            input.handle(e, events);
            closePad(e.cdevice.which);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F11 would keep flipping the mode. The key press
            // still goes on to the filter and the input below.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                setFullscreen(!fullscreen);
            if (!filtered(e))
                input.handle(e, events);
            break;
        default:
            if (!filtered(e))
                input.handle(e, events);
            break;
        }
    }

    // The pause between two idle frames, which the player's input ends at once (the event stays
    // queued for the frame); what devices report on their own waits for the pause to pass.
    void idleWait(double sleep) {
        // The null event pointer leaves the arrived event in the queue, where only the head is
        // then peeked at. If the head is a sensor report, the rest of the pause is slept out even
        // when a key press waits behind it. The wait is at least 1 ms, since a fraction of one
        // would truncate to 0 and not wait at all.
        const double until = seconds() + sleep;
        SDL_Event head;
        if (SDL_WaitEventTimeout(nullptr, std::max(1, int(sleep * 1000.0))) &&
            SDL_PeepEvents(&head, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            isPlayerInput(head.type))
            return;
        if (const double rest = until - seconds(); rest > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }

    // One turn of the loop while the app is suspended: a wait on the event queue, then, if it is
    // still suspended, an engine frame that only passes the real time (and runs a script). False
    // once the app runs again, with the events of the return kept for the next frame.
    bool waitSuspended(Engine& engine, SdlInput::Events& events, double& since) {
        events.clear(); // what the pointer did over an unfocused window is not the game's
        SDL_Event e;
        // Returns as soon as one event arrives, so coming back does not have to sit out the full
        // wait. That event has been taken off the queue and is handled by hand before the rest is
        // pumped.
        if (SDL_WaitEventTimeout(&e, kSuspendedWaitMs))
            handle(engine, e, events);
        pump(engine, events);
        if (quit || !engine.suspended())
            return false;
        // The time passed is measured from the previous suspended frame, and since moves along, so
        // no stretch is counted twice.
        const double now = seconds();
        engine.frame(now - since);
        since = now;
        return true;
    }

    // The bars around the logical screen, and the screen itself unless a renderer paints all of it:
    // on a software rasteriser every cleared pixel is paid for again each frame.
    void clear() {
        // Two passes at most: the bar colour first, then the screen colour inside the letterbox.
        // With clearViewport off, only the bars are touched, unless the letterbox is empty and the
        // whole window gets the bar colour.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Letterbox& box = input.letterbox();
        const bool screen = box.width > 0 && box.height > 0;
        const bool fills = box.x <= 0 && box.y <= 0 && box.width >= drawable.x && box.height >= drawable.y;
        glClearColor(kBarColour[0], kBarColour[1], kBarColour[2], kBarColour[3]);
        if (fills && settings.clearViewport) {
            // No bars: one whole clear in the screen's colour (a scissored one may round differently).
            glDisable(GL_SCISSOR_TEST);
            glClearColor(kScreenColour[0], kScreenColour[1], kScreenColour[2], kScreenColour[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        } else if (settings.clearViewport || !screen) {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            glEnable(GL_SCISSOR_TEST);
            const int right = box.x + box.width, top = box.y + box.height;
            // Left, right, bottom and top, each as x, y, width, height in GL's bottom-up pixels.
            // With a drawable of 1000x1280 and a box 720 wide at x 140, the left bar is {0, 0,
            // 140, 1280} and the right {860, 0, 140, 1280}; the other two have no height and are
            // skipped.
            const int bars[4][4] = {{0, 0, box.x, drawable.y},
                                    {right, 0, drawable.x - right, drawable.y},
                                    {box.x, 0, box.width, box.y},
                                    {box.x, top, box.width, drawable.y - top}};
            for (const auto& b : bars)
                if (b[2] > 0 && b[3] > 0) {
                    glScissor(b[0], b[1], b[2], b[3]);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
        }
        if (settings.clearViewport && screen && !fills) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, box.width, box.height);
            glClearColor(kScreenColour[0], kScreenColour[1], kScreenColour[2], kScreenColour[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // A scissor left on would clip whatever is drawn or cleared next.
        glDisable(GL_SCISSOR_TEST);
        glViewport(box.x, box.y, box.width, box.height);
    }

    bool writeScreenshot(const std::string& path) {
        if (drawable.x <= 0 || drawable.y <= 0)
            return false;
        std::vector<unsigned char> pixels(size_t(drawable.x) * size_t(drawable.y) * 4);
        // Another framebuffer may still be bound after the engine's frame, so the window's own is
        // selected for reading.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL rows run bottom-up, PNG rows top-down.
        const int stride = drawable.x * 4;
        // Writing starts at the last GL row and steps backwards through the negative stride. For a
        // 2x3 image the stride is 8, so rows are taken from bytes 16, 8 and 0.
        return stbi_write_png(path.c_str(), drawable.x, drawable.y, 4,
                              pixels.data() + size_t(drawable.y - 1) * size_t(stride), -stride) != 0;
    }
};

DesktopHost::DesktopHost(DesktopSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

// Goes from dependants to what they rest on: devices, then the context, then its window, then the
// subsystems. Each step checks what exists, so a host that was never opened, or whose open()
// failed halfway, is released the same way.
DesktopHost::~DesktopHost() {
    for (auto& [id, pad] : impl_->pads)
        SDL_GameControllerClose(pad);
    for (SDL_Sensor* s : impl_->sensors)
        SDL_SensorClose(s);
    if (impl_->gl)
        SDL_GL_DeleteContext(impl_->gl);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    if (impl_->initialised)
        SDL_QuitSubSystem(impl_->initialised);
}

Status DesktopHost::open() {
    Impl& m = *impl_;
    if (m.window)
        return okStatus();
    // windowSizeFor() divides by both sides, so zero must be refused before it is called.
    if (m.settings.logicalWidth <= 0 || m.settings.logicalHeight <= 0)
        return Error{"logical size must be positive, got " + std::to_string(m.settings.logicalWidth) + "x" +
                         std::to_string(m.settings.logicalHeight),
                     "desktop"};
    // The host translates fingers and the mouse itself; SDL's copies of one as the other would
    // arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A fullscreen window stays up when it loses focus. Minimising it would also pause the engine,
    // through handle().
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(kSubsystems) == 0) {
        m.initialised = kSubsystems;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        m.initialised = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        ZEN_LOG_WARN("platform", "no gamepads or sensors: %s", SDL_GetError());
    } else {
        return Error{std::string("SDL video did not start: ") + SDL_GetError(), "desktop"};
    }

    // SDL falls back to its invisible drivers when the display does not answer; a player would
    // then wait for a window that never shows, so only an explicit request may use them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0))
        return Error{std::string("no display to open a window on (SDL fell back to its '") + driver +
                         "' driver); run with --headless, or set SDL_VIDEODRIVER=" + driver + " to allow it",
                     "desktop"};

    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws 3D into targets of its own: the window needs colour only, which also lets
    // a software rasteriser take its fast path for the pass that scales the scene onto it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const glm::ivec2 size = windowSizeFor(m.logical, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m.window = SDL_CreateWindow(m.settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                size.x, size.y, flags);
    if (!m.window)
        return Error{std::string("cannot open a window: ") + SDL_GetError(), "desktop"};
    SDL_SetWindowMinimumSize(m.window, 90, 90);
    setWindowIcon(m.window);
    m.gl = SDL_GL_CreateContext(m.window);
    if (!m.gl)
        return Error{std::string("cannot create a GL 3.3 core context: ") + SDL_GetError(), "desktop"};
    SDL_GL_MakeCurrent(m.window, m.gl);
    // The swap interval applies to the current context, hence the call after making it current.
    // The flag is true only if vsync was asked for and accepted.
    m.vsync = m.settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (m.settings.vsync && !m.vsync)
        ZEN_LOG_INFO("platform", "no vsync (%s); frames are capped by sleeping", SDL_GetError());
    ZEN_LOG_INFO("platform", "window %dx%d, %s, %s", size.x, size.y,
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    if (m.initialised & SDL_INIT_GAMECONTROLLER)
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i))
                m.openPad(i);
    if (m.initialised & SDL_INIT_SENSOR)
        m.openSensors();
    // Fills in the windowed geometry first: if fullscreen is refused below, the host still has
    // valid sizes.
    m.refreshGeometry();
    if (m.settings.fullscreen)
        m.setFullscreen(true);
    return okStatus();
}

bool DesktopHost::isOpen() const {
    return impl_->window != nullptr;
}

// Returns the number of engine frames run, suspended ones included. A negative frameLimit means no
// limit; 0 runs none.
int DesktopHost::run(Engine& engine, int frameLimit) {
    Impl& m = *impl_;
    if (!m.window)
        return 0;
    SDL_DisplayMode mode{};
    // Stays 0 when the display mode cannot be read.
    const int displayHz =
        SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(m.window)), &mode) == 0
            ? mode.refresh_rate
            : 0;
    FramePacer pacer({m.settings.fpsCap, m.settings.maxDelta, m.vsync, displayHz, m.settings.idleFps});
    m.lastInput = seconds();
    SdlInput::Events events;
    InputSystem* inputSystem = engine.system<InputSystem>();
    bool wasCapping = pacer.capping();
    int frames = 0;
    m.quit = false;
    DesktopHost* outer = gRunning;
    gRunning = this;
    m.filter = &eventFilter;
    m.exposedHook = &onExposed;
    // Negative means not suspended; otherwise the time up to which suspended frames have been
    // accounted for.
    double suspendedSince = -1.0;
    bool resumed = false;
    while (!m.quit && !engine.quitRequested() && (frameLimit < 0 || frames < frameLimit)) {
        if (engine.suspended()) {
            if (suspendedSince < 0.0)
                suspendedSince = seconds();
            // Suspended frames count towards the limit too, so a limited run still ends while the
            // window is minimised.
            if (m.waitSuspended(engine, events, suspendedSince)) {
                ++frames;
                continue;
            }
            if (m.quit)
                break;
            suspendedSince = -1.0;
            pacer.restart(); // the time away is not handed to the simulation
            m.exposed();
            resumed = true;
        }
        const double start = seconds();
        const double dt = pacer.beginFrame(start);

        // Events gathered on the way back from suspension are kept for this one frame; in other
        // turns the list starts empty.
        if (!std::exchange(resumed, false))
            events.clear();
        m.pump(engine, events);
        if (m.quit)
            break;
        // The releases are pushed now because waitSuspended() clears the list on the next turn. No
        // frame is run or counted here.
        if (engine.suspended()) { // just now: the releases reach the game when it is back
            if (inputSystem)
                for (const input::Event& e : events)
                    inputSystem->push(e);
            continue;
        }
        // Comes before the push, as it is handed the same list and may still add to it.
        m.input.endFrame(float(dt), events);
        if (inputSystem)
            for (const input::Event& e : events)
                inputSystem->push(e);

        // Comes before the viewport check, so a turned screen is announced and cleared in its new
        // shape in the same frame.
        m.followScene(engine);
        if (m.viewportDirty) {
            // Lowered before the callback, so a resize made inside it raises the flag again and is
            // announced next frame.
            m.viewportDirty = false;
            if (onViewport)
                onViewport(m.viewport());
        }
        m.clear();
        engine.frame(dt);
        ++frames;
        // The back buffer is only defined before the swap: the last frame is read here.
        const bool last = engine.quitRequested() || (frameLimit >= 0 && frames >= frameLimit);
        if (last && !m.settings.screenshotPath.empty() && !m.writeScreenshot(m.settings.screenshotPath))
            ZEN_LOG_ERROR("platform", "cannot write the screenshot %s", m.settings.screenshotPath.c_str());
        // Without a callback the window is swapped each frame; one that returns false leaves the
        // picture already on show.
        if (!frameDrawn || frameDrawn())
            SDL_GL_SwapWindow(m.window);
        if (frames == 1 && onFirstFrame)
            onFirstFrame();

        if (pacer.capping() && !wasCapping)
            ZEN_LOG_INFO("platform", "the swap does not wait for vsync; capping at %d fps",
                         m.settings.fpsCap);
        wasCapping = pacer.capping();
        // Idling needs a positive delay that has passed without input and a mayIdle callback that
        // agrees; with no callback set the loop never idles.
        const bool idle = m.settings.idleAfter > 0.0 && seconds() - m.lastInput >= m.settings.idleAfter &&
                          mayIdle && mayIdle();
        if (idle != pacer.idle())
            ZEN_LOG_DEBUG("platform", idle ? "idle: %d fps until the next input" : "awake again",
                          m.settings.idleFps);
        pacer.setIdle(idle);
        // The sleep is worked out from the start of the frame, so time already spent on events,
        // the engine and the swap is part of it.
        if (double sleep = pacer.sleepAfter(start, seconds()); sleep > 0.0) {
            if (idle)
                m.idleWait(sleep);
            else
                std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    // Undone in the same order it was set up, so running() and the two callbacks no longer refer
    // to this run.
    gRunning = outer;
    m.filter = nullptr;
    m.exposedHook = nullptr;
    return frames;
}

RenderViewport DesktopHost::viewport() const {
    return impl_->viewport();
}
glm::ivec2 DesktopHost::logicalSize() const {
    return impl_->logical;
}
bool DesktopHost::fullscreen() const {
    return impl_->fullscreen;
}
void DesktopHost::setFullscreen(bool on) {
    impl_->setFullscreen(on);
}

void DesktopHost::resizeWindow(int width, int height) {
    if (!impl_->window || width <= 0 || height <= 0)
        return;
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->refreshGeometry();
}

// Strengths are clamped to 0..1 and truncated to 16 bits: 0.5 becomes 32767, and 2 becomes 65535.
// A negative duration counts as 0.
bool DesktopHost::rumble(float lowFrequency, float highFrequency, int durationMs) {
    auto level = [](float v) { return Uint16(std::clamp(v, 0.f, 1.f) * 65535.f); };
    bool any = false;
    // The compound assignment does not short-circuit, so each pad gets the request even after one
    // has accepted it. The result is true if at least one did.
    for (auto& [id, pad] : impl_->pads)
        any |= SDL_GameControllerRumble(pad, level(lowFrequency), level(highFrequency),
                                        Uint32(std::max(durationMs, 0))) == 0;
    return any;
}

DesktopHost* DesktopHost::running() {
    return gRunning;
}

bool DesktopHost::setClipboardText(const std::string& text) {
    if (!impl_->window)
        return false;
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    ZEN_LOG_WARN("platform", "cannot set the clipboard: %s", SDL_GetError());
    return false;
}

int DesktopHost::gamepadCount() const {
    return int(impl_->pads.size());
}

// Null until open() has created the window. The host keeps ownership and destroys it in its
// destructor, so callers must neither destroy it nor hold it longer than the host.
SDL_Window* DesktopHost::sdlWindow() const {
    return impl_->window;
}

void* DesktopHost::glContext() const {
    return impl_->gl;
}

} // namespace zen::platform
