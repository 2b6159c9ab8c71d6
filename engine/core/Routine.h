// Routines: C++20 coroutines that a behaviour starts and the engine resumes in the frame order.
//   zen::Routine blink() { for (;;) { toggle(); co_await zen::WaitForSeconds{0.5f}; } }
// Waits: NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime, WaitUntil, WaitWhile,
// WaitForEndOfFrame, and another Routine (runs it and waits until it ends).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace zen {

using RoutineId = uint64_t;

enum class WaitKind { Frame, Seconds, Realtime, Until, While, EndOfFrame, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::Frame;
    double seconds = 0.0;            // duration for Seconds/Realtime, turned into a deadline on suspend
    std::function<bool()> predicate; // Until / While
    void* child = nullptr;           // coroutine address of a child routine
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_)
                h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_)
            h_.destroy();
    }

    [[nodiscard]] Handle release() { return std::exchange(h_, {}); }
    [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine starts it as a child and resumes the parent when the child ends.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = RoutineWait{WaitKind::Child, 0.0, {}, h_.address()};
        h_ = {}; // the scheduler owns the child from here
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait{}; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{WaitKind::Seconds, seconds, {}, nullptr};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{WaitKind::Realtime, seconds, {}, nullptr};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{WaitKind::Until, 0.0, predicate, nullptr};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{WaitKind::While, 0.0, predicate, nullptr};
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{WaitKind::EndOfFrame, 0.0, {}, nullptr};
    }
    void await_resume() const noexcept {}
};

} // namespace zen
