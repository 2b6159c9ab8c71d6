// Handles to tweens and sequences: an id, copyable, never dangling. Every call on a handle whose
// tween has ended (or whose engine is gone) does nothing; the setters chain.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"

#include <functional>

namespace zen {

template <class Self> class TweenControls {
public:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    [[nodiscard]] TweenId id() const { return id_; }

    // Settings: read when the tween starts, the frame after it was made; callbacks any time.
    Self& delay(float seconds);
    Self& loops(int count, LoopType type = LoopType::Restart); // -1: for ever
    Self& realTime(bool on = true);                            // runs on unscaled time
    // Binds the tween to an object or component: it stops, without onComplete, when that dies.
    Self& target(const Object& object) { return target(object.id()); }
    template <class T> Self& target(Ref<T> ref) { return target(ref.id()); }
    Self& target(ObjectId id);
    Self& onStart(std::function<void()> fn);
    Self& onUpdate(std::function<void()> fn);
    Self& onComplete(std::function<void()> fn);

    // Control.
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isPaused() const;
    [[nodiscard]] bool isPlaying() const { return isActive() && !isPaused(); }
    void pause();
    void resume();
    void kill();     // ends it where it is; no onComplete
    void complete(); // jumps to the end value and calls onComplete (a for-ever loop ends its cycle)

protected:
    [[nodiscard]] TweenOptions* options() const;
    Self& self() { return static_cast<Self&>(*this); }

    TweenId id_ = 0;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    using TweenControls::TweenControls;
    TweenHandle& ease(Ease ease);
    TweenHandle& ease(EaseFunction curve);
    TweenHandle& relative(bool on = true); // the given value is an offset from the start value
    TweenHandle& from(bool on = true);     // plays from the given value to the current one
};

class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    using TweenControls::TweenControls;
    // Children must not have started: add them in the frame they are made. The sequence's own
    // timeline is fixed once it starts.
    SequenceHandle& append(const TweenHandle& tween);           // after everything so far
    SequenceHandle& join(const TweenHandle& tween);             // with the last thing placed
    SequenceHandle& insert(float at, const TweenHandle& tween); // at `at` seconds
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> fn);
    SequenceHandle& insertCallback(float at, std::function<void()> fn);
    [[nodiscard]] float duration() const; // of one cycle
};

} // namespace zen
