/*
 * Turns SDL events into engine input events, appended to the caller's vector. Keys, buttons,
 * pointers, touches and scrolling are sent while handle() runs, and the held state kept beside
 * them pairs ups with downs. Sticks, mouse drags and sensor samples are only stored there;
 * endFrame() combines them, runs the tilt emulator and sends what changed, so it belongs after the
 * frame's events. Positions depend on the last setGeometry() call. releaseAll() undoes the held
 * state through the same release paths where sources share a key.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace zen::platform {
namespace {

constexpr float kStandardGravity = 9.80665f;
// Serves both as the index into keyHolds_ and as the base for the range arithmetic below.
constexpr size_t idx(KeyCode k) {
    return static_cast<size_t>(k);
}

} // namespace

// Ranges map by offset, so KeyCode must keep A to Z, Alpha1 to Alpha9 and F1 to F12 consecutive in
// SDL's order: SDL_SCANCODE_C is two past A and becomes idx(KeyCode::A) + 2. Several scancodes may
// give one KeyCode, which is why presses are counted in keyHolds_.
std::optional<KeyCode> keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(idx(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, on the main row and on the keypad, so zero cannot join these ranges
    // and is handled in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(idx(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(idx(KeyCode::Alpha1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(idx(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_HOME:
        return KeyCode::Home;
    case SDL_SCANCODE_END:
        return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
        return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT:
        return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::Right;
    case SDL_SCANCODE_UP:
        return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
        return KeyCode::Down;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
        return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_EQUALS:
        return KeyCode::Equals;
    case SDL_SCANCODE_COMMA:
    case SDL_SCANCODE_KP_COMMA:
        return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_KP_PERIOD:
        return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE:
        return KeyCode::Slash;
    default:
        return std::nullopt;
    }
}

std::optional<KeyCode> keyFromControllerButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return KeyCode::GamepadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return KeyCode::GamepadRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::Right;
    default:
        return std::nullopt;
    }
}

SdlInput::SdlInput(SdlInputSettings settings) : settings_(settings), tilt_(settings.tilt) {
    // Passes the default sizes back in so that box_ is computed before the first real geometry
    // arrives.
    setGeometry(window_, drawable_, logical_);
}

// box_ is derived from the drawable and logical sizes, so all three are replaced together;
// changing one alone would leave toLogical() mixing old and new scales.
void SdlInput::setGeometry(glm::ivec2 window, glm::ivec2 drawable, glm::ivec2 logical) {
    window_ = window;
    drawable_ = drawable;
    logical_ = logical;
    box_ = computeLetterbox(drawable, logical);
}

// With a 400x800 window and an 800x1600 drawable the ratio is 2, so a mouse at (100, 50) becomes
// pixel (200, 100) before the letterbox is applied. A zero window size falls back to ratio 1
// instead of dividing by zero.
vec2 SdlInput::toLogical(vec2 windowUnits) const {
    // Mouse and finger positions come in window units; the letterbox is in drawable pixels (HiDPI).
    const vec2 ratio(window_.x > 0 ? float(drawable_.x) / float(window_.x) : 1.f,
                     window_.y > 0 ? float(drawable_.y) / float(window_.y) : 1.f);
    return windowToLogical(box_, drawable_, logical_, windowUnits * ratio);
}

bool SdlInput::ctrlHeld() const {
    return scancodes_[SDL_SCANCODE_LCTRL] || scancodes_[SDL_SCANCODE_RCTRL];
}

// The left button and a finger compete for touch 0; whichever holds it shuts the other out until
// it lets go.
bool SdlInput::touchZeroFree() const {
    if (buttons_[0])
        return false;
    return std::none_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.id == 0; });
}

// Ends because fingers_ is finite. With ids 0, 1 and 3 in use it returns 2; it never returns 0,
// which is reserved for the finger that acts as the pointer.
int SdlInput::freeFingerId() const {
    for (int id = 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second.id == id; }))
            return id;
}

// Only the step from 0 to 1 sends KeyDown. With the Up arrow and D-pad up both pressed the count
// is 2 after one KeyDown; the first release leaves 1 and is silent, the second reaches 0 and sends
// KeyUp.
void SdlInput::keyPress(KeyCode key, Events& out) {
    if (keyHolds_[idx(key)]++ == 0)
        out.push_back(input::KeyDown{key});
}

void SdlInput::keyRelease(KeyCode key, Events& out) {
    int& holds = keyHolds_[idx(key)];
    // A release without a press must not take the count to -1, or the next press would not start
    // from 0 and its KeyDown would be lost.
    if (holds > 0 && --holds == 0)
        out.push_back(input::KeyUp{key});
}

void SdlInput::handle(const SDL_Event& e, Events& out) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode sc = e.key.keysym.scancode;
        // The range check protects the scancodes_ index. Auto-repeats are dropped because a held
        // key counts once.
        if (sc < 0 || sc >= SDL_NUM_SCANCODES || e.key.repeat)
            return;
        const bool down = e.type == SDL_KEYDOWN;
        // Drops an event that changes nothing, such as the late key up after releaseAll() has
        // already released the key; otherwise it could take away another source's hold.
        if (scancodes_[sc] == down)
            return;
        // Recorded before the mapping, so a scancode without a KeyCode is tracked too.
        scancodes_[sc] = down;
        if (auto key = keyFromScancode(sc))
            down ? keyPress(*key, out) : keyRelease(*key, out);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN, out);
        return;
    case SDL_MOUSEMOTION:
        mouseMotion(e.motion, out);
        return;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        float dy = e.wheel.preciseY;
        // A flipped wheel reports its values with the opposite sign, so negating restores the
        // common direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            dy = -dy;
        if (dy != 0.f)
            out.push_back(input::Scroll{dy});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, out);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        controllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, out);
        return;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's axis range is -32768 to 32767, so the lowest value divides to slightly under -1
        // and needs the clamp.
        controllerAxis(e.caxis.which, e.caxis.axis, std::clamp(e.caxis.value / 32767.f, -1.f, 1.f), out);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(e.cdevice.which, out);
        return;
    // Controller sensors write the same fields as the device's own sensors below; the last sample
    // before endFrame() wins, and it is used only while the matching real sensor is switched on.
    case SDL_CONTROLLERSENSORUPDATE: {
        const vec3 v(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]);
        if (e.csensor.sensor == SDL_SENSOR_ACCEL)
            realAccelSample_ = -v / kStandardGravity;
        else if (e.csensor.sensor == SDL_SENSOR_GYRO)
            realGyroSample_ = v;
        return;
    }
    case SDL_SENSORUPDATE: {
        // The event carries only an instance id, so the type is looked up. If no open sensor has
        // that id, the type is invalid and the sample is ignored.
        SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
        const vec3 v(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
        const SDL_SensorType type = sensor ? SDL_SensorGetType(sensor) : SDL_SENSOR_INVALID;
        // SDL reports the reaction to gravity in m/s^2 (+9.8 on y when upright); the engine wants
        // the direction of gravity in g.
        if (type == SDL_SENSOR_ACCEL)
            realAccelSample_ = -v / kStandardGravity;
        else if (type == SDL_SENSOR_GYRO)
            realGyroSample_ = v;
        return;
    }
    default:
        return;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, bool down, Events& out) {
    if (e.which == SDL_TOUCH_MOUSEID) // SDL's copy of a finger; the finger itself is handled
        return;
    int b = -1;
    if (e.button == SDL_BUTTON_LEFT)
        b = 0;
    else if (e.button == SDL_BUTTON_RIGHT)
        b = 1;
    else if (e.button == SDL_BUTTON_MIDDLE)
        b = 2;
    if (b < 0)
        return;
    // Ctrl matters only at the press. Once dragging, the left release ends the drag even if Ctrl
    // went up first, and neither half reaches the pointer code below.
    if (b == 0 && (dragging_ || (down && ctrlHeld()))) {
        dragging_ = down;
        return;
    }
    const vec2 p = toLogical(vec2(e.x, e.y));
    if (down) {
        // A refused press leaves buttons_[b] false, so its release is dropped as well and no
        // PointerUp goes out without a PointerDown.
        if (buttons_[b] || !insideLogical(p, logical_) || (b == 0 && !touchZeroFree()))
            return;
        buttons_[b] = true;
        out.push_back(input::PointerDown{p, b});
    } else {
        if (!buttons_[b])
            return;
        buttons_[b] = false;
        // PointerUp carries no position, so a move goes first to put the pointer where the button
        // was let go.
        out.push_back(input::PointerMove{clampToLogical(p, logical_)});
        out.push_back(input::PointerUp{b});
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e, Events& out) {
    if (e.which == SDL_TOUCH_MOUSEID)
        return;
    // Motions add up until endFrame() takes them. At the default 0.006, xrel 10 and yrel -5 add
    // (0.06, 0.03) radians. The pointer itself stays put meanwhile.
    if (dragging_) {
        // Right turns the device right, up makes it look up (see TiltEmulator).
        dragRadians_ += vec2(float(e.xrel), float(-e.yrel)) * settings_.dragRadiansPerPixel;
        return;
    }
    const vec2 p = toLogical(vec2(e.x, e.y));
    const bool held = buttons_[0] || buttons_[1] || buttons_[2];
    if (held)
        out.push_back(input::PointerMove{clampToLogical(p, logical_)});
    else if (insideLogical(p, logical_))
        out.push_back(input::PointerMove{p});
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, Events& out) {
    // A touchpad's fingers are normalised to the pad, not the window: they are not screen touches.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        return;
    // Finger positions are fractions of the window: x 0.5 in a 720-wide window is 360 window
    // units.
    const vec2 p = toLogical(vec2(e.x * float(window_.x), e.y * float(window_.y)));
    // The device id is part of the key so that equal finger ids on two touch devices stay apart.
    const auto key = std::make_pair(e.touchId, e.fingerId);
    auto it = fingers_.find(key);
    if (e.type == SDL_FINGERDOWN) {
        // A finger that lands in a bar is never stored, so its later moves and its up are ignored
        // too, even if it slides onto the screen.
        if (it != fingers_.end() || !insideLogical(p, logical_))
            return;
        // The id is fixed until the finger lifts. If finger 0 lifts while finger 1 stays, finger 1
        // keeps its id and the next one down takes 0.
        const int id = touchZeroFree() ? 0 : freeFingerId();
        fingers_.emplace(key, Finger{id, p});
        out.push_back(input::TouchEvent{id, TouchPhase::Began, p});
        return;
    }
    if (it == fingers_.end())
        return;
    const int id = it->second.id;
    const vec2 clamped = clampToLogical(p, logical_);
    if (e.type == SDL_FINGERMOTION) {
        // Kept so that releaseAll() can cancel the touch at its last known place.
        it->second.position = clamped;
        out.push_back(input::TouchEvent{id, TouchPhase::Moved, clamped});
    } else {
        fingers_.erase(it);
        out.push_back(input::TouchEvent{id, TouchPhase::Ended, clamped});
    }
}

void SdlInput::controllerButton(SDL_JoystickID which, int button, bool down, Events& out) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return;
    Pad& pad = pads_[which];
    // SDL and the release loops may both report a button as up; only a real change may touch the
    // hold counts.
    if (pad.buttons[button] == down)
        return;
    pad.buttons[button] = down;
    auto apply = [&](KeyCode k) { down ? keyPress(k, out) : keyRelease(k, out); };
    // A button without a KeyCode still has its state stored. B and Back each add a hold on Escape
    // besides their own key, so with both down Escape goes up only when the second is released.
    if (auto key = keyFromControllerButton(button))
        apply(*key);
    // B and the Back button are the console's back, as Escape is the device's.
    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK)
        apply(KeyCode::Escape);
}

void SdlInput::controllerAxis(SDL_JoystickID which, int axis, float value, Events& out) {
    Pad& pad = pads_[which];
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        pad.sticks[0].x = value;
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        pad.sticks[0].y = -value;
        break; // SDL's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX:
        pad.sticks[1].x = value;
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        pad.sticks[1].y = -value;
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        const int t = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        const KeyCode key = t == 0 ? KeyCode::GamepadLeftTrigger : KeyCode::GamepadRightTrigger;
        // Two thresholds stop a trigger resting near one value from flickering. With the defaults,
        // 0.55 presses, 0.45 keeps it held and 0.30 releases it.
        if (!pad.triggers[t] && value >= settings_.triggerPress) {
            pad.triggers[t] = true;
            keyPress(key, out);
        } else if (pad.triggers[t] && value <= settings_.triggerRelease) {
            pad.triggers[t] = false;
            keyRelease(key, out);
        }
        break;
    }
    default:
        break;
    }
}

void SdlInput::controllerRemoved(SDL_JoystickID which, Events& out) {
    auto it = pads_.find(which);
    if (it == pads_.end())
        return;
    // Releases go through the normal handlers, so a key also held on the keyboard stays down and
    // only this pad's share is removed.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        controllerButton(which, b, false, out);
    for (int t = 0; t < 2; ++t)
        controllerAxis(which, t == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                       0.f, out);
    // Must come last: the handlers above index pads_ by id and would create the pad again. Its
    // sticks need no reset, since effectiveStick() no longer counts them.
    pads_.erase(which);
}

// Adds up the pads after a radial dead zone that keeps the direction. With the default 0.2, a
// length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and a length of 1 gives 1. Two pads pushed the same
// way are clamped to 1 per axis.
vec2 SdlInput::effectiveStick(int i) const {
    vec2 sum(0.f);
    for (const auto& [id, pad] : pads_) {
        const vec2 raw = pad.sticks[i];
        const float len = glm::length(raw);
        if (len > settings_.stickDeadZone)
            sum +=
                raw / len * std::min(1.f, (len - settings_.stickDeadZone) / (1.f - settings_.stickDeadZone));
    }
    return glm::clamp(sum, vec2(-1.f), vec2(1.f));
}

// Either key of a pair counts once and opposite directions cancel. Right and Up give (1, 1),
// shortened to about (0.71, 0.71), so diagonals tilt no further than straight pushes.
vec2 SdlInput::tiltControl() const {
    auto held = [&](KeyCode a, KeyCode b) { return keyHolds_[idx(a)] > 0 || keyHolds_[idx(b)] > 0; };
    vec2 v(0.f);
    v.x += held(KeyCode::Right, KeyCode::D) ? 1.f : 0.f;
    v.x -= held(KeyCode::Left, KeyCode::A) ? 1.f : 0.f;
    v.y += held(KeyCode::Up, KeyCode::W) ? 1.f : 0.f;
    v.y -= held(KeyCode::Down, KeyCode::S) ? 1.f : 0.f;
    v += effectiveStick(0);
    const float len = glm::length(v);
    return len > 1.f ? v / len : v;
}

void SdlInput::endFrame(float dt, Events& out) {
    for (int i = 0; i < 2; ++i) {
        const vec2 s = effectiveStick(i);
        // The sent values start at zero, so an untouched stick sends nothing.
        if (s != sentSticks_[i]) {
            sentSticks_[i] = s;
            out.push_back(input::Axis{i, s});
        }
    }

    TiltControls controls;
    controls.tilt = tiltControl();
    controls.dragRadians = dragRadians_;
    controls.dragging = dragging_;
    // Cleared once copied, so a drag is applied in one frame only.
    dragRadians_ = vec2(0.f);
    const MotionSample& emulated = tilt_.update(dt, controls);

    // With the real sensor on but no sample received yet, this is empty and nothing is sent; the
    // emulated value does not fill in.
    const std::optional<vec3> accel =
        realAccel_ ? realAccelSample_ : std::optional<vec3>(emulated.acceleration);
    if (accel && accel != sentAccel_) {
        sentAccel_ = accel;
        out.push_back(input::Tilt{*accel});
    }
    std::optional<std::pair<vec3, quat>> gyro;
    if (!realGyro_) {
        gyro = std::make_pair(emulated.rotationRate, emulated.attitude);
    } else if (realGyroSample_) {
        // A real gyroscope gives rates only; the attitude is their integral in device axes.
        const vec3 rate = *realGyroSample_;
        // A zero rate has no axis to normalize, so the attitude is left alone. A rate of 2 rad/s
        // about y over 0.016 s turns it by 0.032 rad. Multiplying on the right applies the turn in
        // device axes, and normalizing stops rounding from building up. The last sample is reused
        // until a new one arrives.
        if (float angle = glm::length(rate) * dt; angle > 0.f)
            realAttitude_ = glm::normalize(realAttitude_ * glm::angleAxis(angle, glm::normalize(rate)));
        gyro = std::make_pair(rate, realAttitude_);
    }
    if (gyro && gyro != sentGyro_) {
        sentGyro_ = gyro;
        out.push_back(input::Gyro{gyro->first, gyro->second});
    }
}

void SdlInput::releaseAll(Events& out) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (scancodes_[sc]) {
            scancodes_[sc] = false;
            if (auto key = keyFromScancode(static_cast<SDL_Scancode>(sc)))
                keyRelease(*key, out);
        }
    // The ids are copied first so that the handlers, which index pads_, do not run inside a loop
    // over it.
    std::vector<SDL_JoystickID> pads;
    for (const auto& [id, pad] : pads_)
        pads.push_back(id);
    for (SDL_JoystickID id : pads) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            controllerButton(id, b, false, out);
        for (int t = 0; t < 2; ++t)
            controllerAxis(id, t == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                           0.f, out);
        // Sends nothing here; the next endFrame() sees the difference from sentSticks_ and sends
        // the centred stick.
        pads_[id].sticks = {};
    }
    for (int b = 0; b < InputSystem::kButtons; ++b)
        if (buttons_[b]) {
            buttons_[b] = false;
            out.push_back(input::PointerUp{b});
        }
    // Touches end as Canceled rather than Ended, so they can be told apart from a finger that was
    // lifted.
    for (const auto& [key, f] : fingers_)
        out.push_back(input::TouchEvent{f.id, TouchPhase::Canceled, f.position});
    fingers_.clear();
    dragging_ = false;
    // Drops motion not yet consumed, so the next endFrame() does not turn the device by a drag
    // that was cut off.
    dragRadians_ = vec2(0.f);
}

} // namespace zen::platform
