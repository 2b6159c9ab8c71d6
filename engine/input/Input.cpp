/*
 * Turns queued input events into the state of one frame: pointer, buttons, keys, touches, sticks
 * and sensors. Each poll clears the previous frame's edges, applies the queue in order and then
 * lets key handlers consume presses. The static functions read that state from the current
 * engine's InputSystem, and many of them hide input that is disabled or that the UI has captured.
 * Without an engine or an input system they return neutral values.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessSettings.h"

#include <algorithm>

namespace zen {

bool InputSystem::captured(int fingerId) const {
    return std::find(captured_.begin(), captured_.end(), fingerId) != captured_.end();
}

void InputSystem::setCaptured(int fingerId, bool on) {
    // The check keeps an id in the list at most once, however often it is captured.
    if (on && !captured(fingerId))
        captured_.push_back(fingerId);
    else if (!on)
        std::erase(captured_, fingerId);
}

// A key press consumed by a handler no longer counts, since its edge has been cleared. Of the
// buttons, only 0 and 1 are looked at.
bool InputSystem::anyKeyDown() const {
    return std::any_of(keysDown_.begin(), keysDown_.end(), [](bool b) { return b; }) || down_[0] || down_[1];
}

void InputSystem::registerSettings(ProcessSettings& settings) {
    // The getters and setters hold this, so they must not be called once the system is gone.
    settings.add<bool>(
        "inputEnabled", [this] { return enabled; }, [this](bool on) { enabled = on; }, true);
    settings.add<bool>(
        "multiTouchEnabled", [this] { return multiTouchEnabled; },
        [this](bool on) { multiTouchEnabled = on; }, true);
    settings.add<bool>(
        "gyroEnabled", [this] { return gyro_.enabled; }, [this](bool on) { gyro_.enabled = on; }, true);
}

// Edges such as down_, up_ and keysDown_ last from one call to the next, while held_ and keysHeld_
// carry over until a release arrives.
void InputSystem::pollInput() {
    // A finger the UI held stays hidden through the frame it ended in, then is free again.
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            release(t.fingerId);
    // Button 0 shares id 0 with the first finger. This reads the last frame's edge, so it has to
    // run before up_ is reset below.
    if (up_[0] && !held_[0])
        release(0);

    // Taken before the queue is applied, so the distance to pointer_ spans the whole poll: moves
    // from x 10 to 14 and then 20 make 10, not 6.
    previousPointer_ = pointer_;
    down_ = {};
    up_ = {};
    keysDown_ = {};
    keysUp_ = {};
    scroll_ = 0.f;
    // Ended touches have been visible for one frame and go now. The others fall back to Stationary
    // with no movement until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.f);
        t.beganThisFrame = false;
    }
    // A press and its release in the same batch leave both down_ and up_ set with held_ false, so
    // a quick click is still seen.
    for (const auto& e : queue_)
        apply(e);
    queue_.clear();

    // From a copy: a handler may add or remove handlers; one removed meanwhile is not asked.
    const std::vector<KeyHandler> handlers = keyHandlers_;
    // The newest handler is asked first. When it returns true the key's edges are cleared, so
    // older handlers for that key fail the keysDown_ test and are not called. keysHeld_ is
    // untouched, so the key still reads as held.
    for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) {
        const size_t k = index(h->key);
        const bool live = std::any_of(keyHandlers_.begin(), keyHandlers_.end(),
                                      [&](const KeyHandler& x) { return x.id == h->id; });
        if (keysDown_[k] && live && h->handler && h->handler())
            keysDown_[k] = keysUp_[k] = false;
    }
}

// The id is what removeKeyHandler needs. Ids count up, so a removed handler's id is not handed out
// again.
int InputSystem::addKeyHandler(KeyCode key, std::function<bool()> handler) {
    keyHandlers_.push_back({nextKeyHandler_, key, std::move(handler)});
    return nextKeyHandler_++;
}

void InputSystem::removeKeyHandler(int id) {
    std::erase_if(keyHandlers_, [id](const KeyHandler& h) { return h.id == id; });
}

// Keeps one Touch per finger. Events for a finger that is not in the list are dropped, which also
// silences the moves and the end of a second finger refused while multi-touch is off.
void InputSystem::touchEvent(int fingerId, TouchPhase phase, vec2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) {
            if (!multiTouchEnabled && !touches_.empty())
                return;
            touches_.push_back(Touch{fingerId, position, vec2(0.f), TouchPhase::Began, 1, true});
        } else { // a repeated begin is a move, not a second finger
            it->deltaPosition += position - it->position;
            it->position = position;
        }
        return;
    }
    if (it == touches_.end())
        return;
    // Movement adds up over the poll: two moves of 3 and 4 units in x report a delta of 7.
    it->deltaPosition += position - it->position;
    it->position = position;
    if (phase == TouchPhase::Moved) {
        // A finger that lands and moves in the same poll stays Began, so readers do not miss its
        // start; the movement still shows in deltaPosition.
        if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    } else if (phase == TouchPhase::Stationary) {
        if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Stationary;
    } else {
        // An end or cancel does replace Began. beganThisFrame stays set, so a tap that fits in one
        // poll can still be recognised.
        it->phase = phase;
    }
}

void InputSystem::apply(const input::Event& event) {
    using namespace input;
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerDown>) {
                // A button number out of range falls on the nearest valid one, which keeps the
                // array accesses in bounds.
                int b = std::clamp(e.button, 0, kButtons - 1);
                pointer_ = e.position;
                down_[b] = held_[b] = true;
                if (b == 0)
                    touchEvent(0, TouchPhase::Began, e.position);
            } else if constexpr (std::is_same_v<E, PointerMove>) {
                pointer_ = e.position;
                // The mouse acts as finger 0 only while button 0 is held; hovering moves the
                // pointer alone.
                if (held_[0])
                    touchEvent(0, TouchPhase::Moved, e.position);
            } else if constexpr (std::is_same_v<E, PointerUp>) {
                int b = std::clamp(e.button, 0, kButtons - 1);
                // A release without a press makes no up edge. The event's position is not read, so
                // the touch ends at the last known pointer place.
                if (!held_[b])
                    return;
                held_[b] = false;
                up_[b] = true;
                if (b == 0)
                    touchEvent(0, TouchPhase::Ended, pointer_);
            } else if constexpr (std::is_same_v<E, TouchEvent>) {
                touchEvent(e.fingerId, e.phase, e.position);
                if (e.fingerId == 0) { // the first finger also drives the mouse, as on a phone
                    pointer_ = e.position;
                    // With the button already held, a begin makes no second down edge.
                    if (e.phase == TouchPhase::Began && !held_[0]) {
                        down_[0] = held_[0] = true;
                    } else if ((e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) &&
                               held_[0]) {
                        held_[0] = false;
                        up_[0] = true;
                    }
                }
            } else if constexpr (std::is_same_v<E, KeyDown>) {
                // A repeated KeyDown for a held key makes no new edge.
                if (!keysHeld_[index(e.key)])
                    keysDown_[index(e.key)] = true;
                keysHeld_[index(e.key)] = true;
            } else if constexpr (std::is_same_v<E, KeyUp>) {
                if (keysHeld_[index(e.key)])
                    keysUp_[index(e.key)] = true;
                keysHeld_[index(e.key)] = false;
            } else if constexpr (std::is_same_v<E, KeyTap>) {
                // Both edges fall in one poll and keysHeld_ is not changed, so a tap alone never
                // reads as held.
                keysDown_[index(e.key)] = keysUp_[index(e.key)] = true;
            } else if constexpr (std::is_same_v<E, Scroll>) {
                scroll_ += e.dy;
            } else if constexpr (std::is_same_v<E, Tilt>) {
                acceleration_ = e.acceleration;
                gyro_.gravity = e.acceleration;
            } else if constexpr (std::is_same_v<E, Gyro>) {
                gyro_.rotationRate = e.rotationRate;
                gyro_.attitude = e.attitude;
            } else if constexpr (std::is_same_v<E, Axis>) {
                // Other stick numbers are ignored. Each component is limited to -1..1 on its own,
                // so a diagonal may be longer than 1.
                if (e.stick >= 0 && e.stick < 2)
                    sticks_[e.stick] = glm::clamp(e.value, vec2(-1.f), vec2(1.f));
            }
        },
        event);
}

// The static face.

InputSystem* Input::system() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<InputSystem>() : nullptr;
}

namespace {
// The world sees the pointer only when input is on and the UI does not hold it.
InputSystem* worldInput(int fingerId = 0) {
    InputSystem* s = Input::system();
    return s && s->enabled && !s->captured(fingerId) ? s : nullptr;
}
} // namespace

bool Input::getMouseButtonDown(int b) {
    // Only button 0 is hidden by a capture of finger 0; the other buttons ask with -100, as the
    // key and scroll queries do.
    auto* s = worldInput(b == 0 ? 0 : -100);
    return s && s->buttonDown(b);
}
bool Input::getMouseButton(int b) {
    auto* s = worldInput(b == 0 ? 0 : -100);
    return s && s->buttonHeld(b);
}
bool Input::getMouseButtonUp(int b) {
    auto* s = worldInput(b == 0 ? 0 : -100);
    return s && s->buttonUp(b);
}
// Unlike the buttons, the position stays readable while input is disabled or the UI holds the
// pointer.
vec2 Input::mousePosition() {
    auto* s = system();
    return s ? s->pointer() : vec2(0.f);
}
vec2 Input::mouseDelta() {
    auto* s = system();
    return s ? s->pointerDelta() : vec2(0.f);
}
vec2 Input::mouseScrollDelta() {
    auto* s = worldInput(-100);
    return s ? vec2(0.f, s->scroll()) : vec2(0.f);
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    InputSystem* s = system();
    if (!s || !s->enabled)
        return out;
    for (const Touch& t : s->touches())
        if (!s->captured(t.fingerId))
            out.push_back(t);
    return out;
}
int Input::touchCount() {
    return static_cast<int>(touches().size());
}
// The index counts only the touches the world may see, so it is not a finger id and can shift when
// a finger ends or is captured. Out of range gives a default Touch. Each call builds the list
// again.
Touch Input::getTouch(int i) {
    auto all = touches();
    return i >= 0 && i < static_cast<int>(all.size()) ? all[i] : Touch{};
}

bool Input::getKeyDown(KeyCode k) {
    auto* s = worldInput(-100);
    return s && s->keyDown(k);
}
bool Input::getKey(KeyCode k) {
    auto* s = worldInput(-100);
    return s && s->keyHeld(k);
}
bool Input::getKeyUp(KeyCode k) {
    auto* s = worldInput(-100);
    return s && s->keyUp(k);
}
bool Input::anyKeyDown() {
    auto* s = worldInput(-100);
    return s && s->anyKeyDown();
}

float Input::getAxis(std::string_view name) {
    InputSystem* s = worldInput(-100);
    if (!s)
        return 0.f;
    // Two keys for the same direction count once and opposite directions cancel. With A held and
    // the stick at 0.5 the axis reads -0.5; with D held the sum of 1.5 is clamped to 1.
    auto keyAxis = [&](KeyCode plus, KeyCode plus2, KeyCode minus, KeyCode minus2) {
        float v = 0.f;
        if (s->keyHeld(plus) || s->keyHeld(plus2))
            v += 1.f;
        if (s->keyHeld(minus) || s->keyHeld(minus2))
            v -= 1.f;
        return v;
    };
    if (name == "Horizontal")
        return std::clamp(keyAxis(KeyCode::Right, KeyCode::D, KeyCode::Left, KeyCode::A) + s->stick(0).x,
                          -1.f, 1.f);
    if (name == "Vertical")
        return std::clamp(keyAxis(KeyCode::Up, KeyCode::W, KeyCode::Down, KeyCode::S) + s->stick(0).y, -1.f,
                          1.f);
    // The mouse axes are scaled but not clamped: a pointer move of 30 gives 3.
    if (name == "Mouse X")
        return s->pointerDelta().x * 0.1f;
    if (name == "Mouse Y")
        return s->pointerDelta().y * 0.1f;
    if (name == "Mouse ScrollWheel")
        return s->scroll();
    return 0.f;
}

vec3 Input::acceleration() {
    auto* s = system();
    return s ? s->acceleration() : vec3(0.f, 0.f, -1.f);
}
Gyroscope Input::gyro() {
    auto* s = system();
    return s ? s->gyro() : Gyroscope{};
}
// A negative id asks about the mouse, whose capture is kept under id 0.
bool Input::isPointerOverUI(int fingerId) {
    auto* s = system();
    return s && s->captured(fingerId < 0 ? 0 : fingerId);
}
void Input::setEnabled(bool on) {
    if (auto* s = system())
        s->enabled = on;
}
// Reports true when there is no input system, although the button and key queries then return
// false.
bool Input::enabled() {
    auto* s = system();
    return !s || s->enabled;
}
void Input::setMultiTouchEnabled(bool on) {
    if (auto* s = system())
        s->multiTouchEnabled = on;
}
bool Input::multiTouchEnabled() {
    auto* s = system();
    return !s || s->multiTouchEnabled;
}
void Input::setGyroEnabled(bool on) {
    if (auto* s = system())
        s->setGyroEnabled(on);
}

} // namespace zen
