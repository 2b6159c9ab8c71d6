// Input: what behaviours read this frame (pointer, touches, keys, scroll, axes, accelerometer,
// gyroscope). The platform host or the input script feeds InputSystem; the frame's poll applies it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

namespace zen {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    vec2 position{0.f};
    vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    // Began in this frame; still true when it ended in the same frame (a quick click or tap), so
    // a press test that looks only for held fingers does not miss it.
    bool beganThisFrame = false;
};

struct Gyroscope {
    bool enabled = true;
    vec3 rotationRate{0.f}; // radians per second, device axes
    vec3 gravity{0.f, 0.f, -1.f};
    vec3 userAcceleration{0.f};
    quat attitude{1.f, 0.f, 0.f, 0.f};
};

// Raw events, in the order they happened.
namespace input {
struct PointerDown {
    vec2 position;
    int button = 0;
}; // 0 primary, 1 secondary, 2 middle
struct PointerMove {
    vec2 position;
};
struct PointerUp {
    int button = 0;
};
struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    vec2 position;
};
struct KeyDown {
    KeyCode key;
};
struct KeyUp {
    KeyCode key;
};
struct KeyTap {
    KeyCode key;
}; // down and up within one frame
struct Scroll {
    float dy;
};
struct Tilt {
    vec3 acceleration;
}; // in g
struct Gyro {
    vec3 rotationRate;
    quat attitude;
};
struct Axis {
    int stick;
    vec2 value;
}; // gamepad stick 0 (left) or 1 (right), -1..1
using Event = std::variant<PointerDown, PointerMove, PointerUp, TouchEvent, KeyDown, KeyUp, KeyTap, Scroll,
                           Tilt, Gyro, Axis>;
} // namespace input

class InputSystem final : public System {
public:
    static constexpr int kButtons = 3;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

    [[nodiscard]] const char* name() const override { return "input"; }
    void push(const input::Event& e) { queue_.push_back(e); }
    void pollInput() override;
    // Input on, multi-touch on and the gyroscope on again with each scene: a scene that switched one
    // off (or was left in the 0.1 s a collision blocks input) must not leave the next one deaf.
    void registerSettings(ProcessSettings& settings) override;

    // While the UI holds a finger (0 is the primary pointer: the mouse and touch 0) the world does not
    // see it.
    void capture(int fingerId) { setCaptured(fingerId, true); }
    void release(int fingerId) { setCaptured(fingerId, false); }
    [[nodiscard]] bool captured(int fingerId) const;

    // Raw state, as the UI reads it (captures do not apply).
    [[nodiscard]] bool buttonDown(int b) const { return b >= 0 && b < kButtons && down_[b]; }
    [[nodiscard]] bool buttonHeld(int b) const { return b >= 0 && b < kButtons && held_[b]; }
    [[nodiscard]] bool buttonUp(int b) const { return b >= 0 && b < kButtons && up_[b]; }
    [[nodiscard]] vec2 pointer() const { return pointer_; }
    [[nodiscard]] vec2 pointerDelta() const { return pointer_ - previousPointer_; }
    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    [[nodiscard]] bool keyDown(KeyCode k) const { return keysDown_[index(k)]; }
    [[nodiscard]] bool keyHeld(KeyCode k) const { return keysHeld_[index(k)]; }
    [[nodiscard]] bool keyUp(KeyCode k) const { return keysUp_[index(k)]; }
    [[nodiscard]] bool anyKeyDown() const;
    [[nodiscard]] float scroll() const { return scroll_; }
    [[nodiscard]] vec3 acceleration() const { return acceleration_; }
    [[nodiscard]] const Gyroscope& gyro() const { return gyro_; }
    void setGyroEnabled(bool on) { gyro_.enabled = on; }
    [[nodiscard]] vec2 stick(int i) const { return i >= 0 && i < 2 ? sticks_[i] : vec2(0.f); }

    // A layer over the scene (a full-screen ad) answers a key first: when the key goes down the newest
    // handler is asked, and one that returns true takes the press, so nothing else sees it that frame.
    int addKeyHandler(KeyCode key, std::function<bool()> handler);
    void removeKeyHandler(int id);

    // Off: behaviours see no pointer, touch or key input at all (the UI still does).
    bool enabled = true;
    bool multiTouchEnabled = true;

private:
    static size_t index(KeyCode k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }
    void setCaptured(int fingerId, bool on);
    void apply(const input::Event& e);
    void touchEvent(int fingerId, TouchPhase phase, vec2 position);

    std::vector<input::Event> queue_;
    std::array<bool, kButtons> down_{}, held_{}, up_{};
    vec2 pointer_{0.f}, previousPointer_{0.f};
    std::vector<Touch> touches_;
    std::array<bool, kKeys> keysDown_{}, keysHeld_{}, keysUp_{};
    float scroll_ = 0.f;
    vec3 acceleration_{0.f, 0.f, -1.f}; // lying flat, screen up
    Gyroscope gyro_;
    std::array<vec2, 2> sticks_{};
    std::vector<int> captured_;
    struct KeyHandler {
        int id;
        KeyCode key;
        std::function<bool()> handler;
    };
    std::vector<KeyHandler> keyHandlers_;
    int nextKeyHandler_ = 1;
};

// The static face behaviours use; neutral answers when no InputSystem is running.
class Input {
public:
    [[nodiscard]] static bool getMouseButtonDown(int button);
    [[nodiscard]] static bool getMouseButton(int button);
    [[nodiscard]] static bool getMouseButtonUp(int button);
    [[nodiscard]] static vec2 mousePosition();
    [[nodiscard]] static vec2 mouseDelta();
    [[nodiscard]] static vec2 mouseScrollDelta();
    [[nodiscard]] static int touchCount();
    [[nodiscard]] static Touch getTouch(int i);
    [[nodiscard]] static std::vector<Touch> touches();
    [[nodiscard]] static bool getKeyDown(KeyCode key);
    [[nodiscard]] static bool getKey(KeyCode key);
    [[nodiscard]] static bool getKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKeyDown();
    // "Horizontal" and "Vertical" (arrows, WASD, left stick), "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    [[nodiscard]] static float getAxis(std::string_view name);
    [[nodiscard]] static vec3 acceleration();
    [[nodiscard]] static Gyroscope gyro();
    [[nodiscard]] static bool isPointerOverUI(int fingerId = -1);
    static void setEnabled(bool enabled);
    [[nodiscard]] static bool enabled();
    static void setMultiTouchEnabled(bool enabled);
    [[nodiscard]] static bool multiTouchEnabled();
    static void setGyroEnabled(bool enabled);
    [[nodiscard]] static InputSystem* system();
};

} // namespace zen
