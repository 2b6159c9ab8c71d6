/*
 * Feeds random input into the engine's InputSystem at a steady average rate. pollInput turns
 * elapsed time into a number of due events and calls emit for each, which picks a kind by weight.
 * A held pointer is remembered between calls, and until it is released only moves and the release
 * are sent.
 */
#include "engine/harness/Monkey.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace zen::harness {

Monkey::Monkey(double eventsPerSecond, vec2 screen)
    : rate_(eventsPerSecond), screen_(screen), random_(Random::derive("monkey")) {}

vec2 Monkey::randomPoint() {
    return {random_.range(0.f, screen_.x), random_.range(0.f, screen_.y)};
}

void Monkey::pollInput() {
    // The fraction carries over between frames: 30 events a second at 60 frames a second add 0.5
    // each, so every second frame emits one. Unscaled time keeps events coming while game time is
    // slowed or stopped.
    owed_ += rate_ * Time::unscaledDeltaTime();
    for (; owed_ >= 1.0; owed_ -= 1.0)
        emit();
}

void Monkey::emit() {
    InputSystem* in = Engine::current().system<InputSystem>();
    if (!in)
        return;
    // Counts calls that reached the input system, not pushes: a press sends a move and a down but
    // adds one.
    ++events_;
    int kind = random_.range(0, 100);
    if (pressed_) { // finish what was started so drags have an end
        if (kind < 60)
            in->push(input::PointerMove{randomPoint()});
        else {
            in->push(input::PointerUp{0});
            pressed_ = false;
        }
        return;
    }
    if (kind < 45) {
        vec2 p = randomPoint();
        in->push(input::PointerMove{p});
        in->push(input::PointerDown{p, 0});
        pressed_ = true;
    } else if (kind < 60) {
        int id = 1 + random_.range(0, 3);
        // A touch can end only while the count is above zero, so touchesDown_ never goes negative.
        TouchPhase phase = touchesDown_ > 0 && random_.chance(0.5f) ? TouchPhase::Ended : TouchPhase::Began;
        touchesDown_ += phase == TouchPhase::Began ? 1 : -1;
        in->push(input::TouchEvent{id, phase, randomPoint()});
    } else if (kind < 70) {
        static constexpr KeyCode keys[] = {KeyCode::Escape, KeyCode::Space, KeyCode::Return, KeyCode::Left,
                                           KeyCode::Right,  KeyCode::Up,    KeyCode::Down,   KeyCode::Alpha5};
        in->push(input::KeyTap{keys[random_.range(0, 8)]});
    } else if (kind < 80) {
        in->push(input::Scroll{random_.range(-3.f, 3.f)});
    } else if (kind < 95) {
        in->push(input::Tilt{{random_.range(-1.f, 1.f), random_.range(-1.f, 1.f), random_.range(-1.f, 0.f)}});
    } else {
        in->push(input::PointerDown{randomPoint(), 1});
        in->push(input::PointerUp{1});
    }
}

} // namespace zen::harness
