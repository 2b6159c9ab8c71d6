// SdlInput: SDL events to engine input events. Internal to engine/platform and its tests; it is the
// one header here that includes SDL, so nothing outside this folder may include it.
//
// Pointers: the left mouse button is the primary pointer and touch 0; right and middle are buttons
// 1 and 2. A press in the letterbox bars is ignored; a held pointer that slides into a bar stays on
// the screen's edge. Real fingers: the first finger down while nothing holds touch 0 becomes touch 0
// (so it drives the pointer, as on a phone); every other finger gets the lowest free id from 1.
// Touchpad fingers are left to SDL's mouse and wheel events.
// Ctrl + left drag turns the emulated gyroscope instead of pressing.
// Keys go by physical position (scancodes). A gamepad's D-pad reads as the arrow keys and its B
// button also as Escape (the back key); the left stick is stick 0 and tilts the emulated device.
#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/TiltEmulator.h"

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zen::platform {

[[nodiscard]] std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode);
[[nodiscard]] std::optional<KeyCode> keyFromControllerButton(int button); // SDL_GameControllerButton

struct SdlInputSettings {
    float stickDeadZone = 0.2f; // radial, rescaled so the stick still reaches 1
    float triggerPress = 0.5f;  // a trigger past this reads as its button held
    float triggerRelease = 0.35f;
    float dragRadiansPerPixel = 0.006f; // Ctrl + drag on the gyroscope
    TiltSettings tilt;
};

class SdlInput {
public:
    using Events = std::vector<input::Event>;

    explicit SdlInput(SdlInputSettings settings = {});

    // Window size in SDL window units (mouse coordinates), drawable in GL pixels, logical screen.
    void setGeometry(glm::ivec2 window, glm::ivec2 drawable, glm::ivec2 logical);
    [[nodiscard]] const Letterbox& letterbox() const { return box_; }
    [[nodiscard]] glm::ivec2 logical() const { return logical_; }

    // Translates one SDL event; events that are not input are ignored.
    void handle(const SDL_Event& event, Events& out);
    // Once per frame after the events: sticks, accelerometer and gyroscope.
    void endFrame(float dt, Events& out);
    // Focus lost: nothing may stay held, since the ups will go to another window.
    void releaseAll(Events& out);

    // A real sensor replaces the emulation of that sensor while it is on.
    void setRealAccelerometer(bool on) { realAccel_ = on; }
    void setRealGyroscope(bool on) { realGyro_ = on; }

    [[nodiscard]] vec2 tiltControl() const; // keys, D-pad and left stick, length <= 1
    [[nodiscard]] bool gyroDragging() const { return dragging_; }

private:
    // A key held by several sources (arrow key and D-pad) goes up when the last lets go.
    void keyPress(KeyCode key, Events& out);
    void keyRelease(KeyCode key, Events& out);
    void controllerButton(SDL_JoystickID which, int button, bool down, Events& out);
    void controllerAxis(SDL_JoystickID which, int axis, float value, Events& out);
    void controllerRemoved(SDL_JoystickID which, Events& out);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down, Events& out);
    void mouseMotion(const SDL_MouseMotionEvent& e, Events& out);
    void finger(const SDL_TouchFingerEvent& e, Events& out);
    [[nodiscard]] vec2 toLogical(vec2 windowUnits) const;
    [[nodiscard]] vec2 effectiveStick(int i) const;
    [[nodiscard]] bool ctrlHeld() const;
    [[nodiscard]] bool touchZeroFree() const;
    [[nodiscard]] int freeFingerId() const;

    struct Pad {
        std::array<vec2, 2> sticks{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<bool, 2> triggers{};
    };

    SdlInputSettings settings_;
    glm::ivec2 window_{720, 1280}, drawable_{720, 1280}, logical_{720, 1280};
    Letterbox box_;
    std::array<bool, SDL_NUM_SCANCODES> scancodes_{};
    std::array<int, static_cast<size_t>(KeyCode::Count)> keyHolds_{};
    std::array<bool, InputSystem::kButtons> buttons_{};
    bool dragging_ = false;
    vec2 dragRadians_{0.f};
    struct Finger {
        int id = 0;
        vec2 position{0.f};
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers_;
    std::map<SDL_JoystickID, Pad> pads_;
    std::array<vec2, 2> sentSticks_{};
    TiltEmulator tilt_;
    bool realAccel_ = false, realGyro_ = false;
    std::optional<vec3> realAccelSample_;
    std::optional<vec3> realGyroSample_;
    quat realAttitude_{1.f, 0.f, 0.f, 0.f};
    std::optional<vec3> sentAccel_;
    std::optional<std::pair<vec3, quat>> sentGyro_;
};

} // namespace zen::platform
