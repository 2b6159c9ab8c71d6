// TweenTrack: what a tween drives. The system owns the clock and the easing; a track only reads its
// start value once and writes eased values after that.
#pragma once

#include "engine/core/Math.h"

#include <concepts>
#include <functional>
#include <utility>

namespace zen {

// The value types a generic tween interpolates component-wise (a colour is a vec4 RGBA 0..1).
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, vec2> || std::same_as<T, vec3> || std::same_as<T, vec4>;

namespace detail {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Called once, when the tween starts: reads the start value and works out the end one.
    // relative: the given value is an offset; fromMode: play from the given value to the current one.
    virtual void begin(bool relative, bool fromMode) = 0;
    // `k` is the eased progress of this cycle (Back and Elastic leave 0..1); `cycle` counts the loops
    // already played, for incremental loops, and is 0 otherwise.
    virtual void apply(float k, int cycle) = 0;
};

template <TweenValue T> class ValueTrack final : public TweenTrack {
public:
    // From the getter's value at start to `to`.
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    // From `from` to `to`, whatever the value was.
    ValueTrack(std::function<void(T)> set, T from, T to)
        : set_(std::move(set)), from_(from), to_(to), hasFrom_(true) {}

    void begin(bool relative, bool fromMode) override {
        start_ = hasFrom_ || !get_ ? from_ : get_();
        end_ = relative ? start_ + to_ : to_;
        if (fromMode)
            std::swap(start_, end_);
    }
    void apply(float k, int cycle) override {
        if (set_)
            set_(start_ + (end_ - start_) * (static_cast<float>(cycle) + k));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{}, to_{}, start_{}, end_{};
    bool hasFrom_ = false;
};

} // namespace detail
} // namespace zen
