/*
 * Forwards handle calls to the current TweenSystem by id, so a handle holds no pointer that could
 * go stale. Settings are written straight into the tween's live options, which are looked up anew
 * on each call; control and sequence calls go to the system's own methods. When the system or the
 * tween is gone, the call falls through and still returns the handle for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"

namespace zen {

// The pointer leads into the system's entry, so use it at once and don't store it.
template <class Self> TweenOptions* TweenControls<Self>::options() const {
    TweenSystem* s = TweenSystem::current();
    return s ? s->options(id_) : nullptr;
}

template <class Self> Self& TweenControls<Self>::delay(float seconds) {
    // Written as a negated test so that NaN is refused too; a refused value leaves the earlier
    // delay in place.
    if (!(seconds >= 0.f))
        ZEN_LOG_WARN("tween", "delay %f rejected (expected >= 0)", seconds);
    else if (TweenOptions* o = options())
        o->delay = seconds;
    return self();
}

// A count of 0 plays once. Set delay and loops before adding a tween to a sequence, which measures
// both as it places the child.
template <class Self> Self& TweenControls<Self>::loops(int count, LoopType type) {
    if (TweenOptions* o = options()) {
        o->loops = count;
        o->loopType = type;
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::realTime(bool on) {
    if (TweenOptions* o = options())
        o->realTime = on;
    return self();
}

template <class Self> Self& TweenControls<Self>::target(ObjectId id) {
    if (TweenOptions* o = options())
        o->target = id;
    return self();
}

template <class Self> Self& TweenControls<Self>::onStart(std::function<void()> fn) {
    if (TweenOptions* o = options())
        o->onStart = std::move(fn);
    return self();
}

template <class Self> Self& TweenControls<Self>::onUpdate(std::function<void()> fn) {
    if (TweenOptions* o = options())
        o->onUpdate = std::move(fn);
    return self();
}

// Looping calls this once, after the last cycle, but a sequence's child calls it in each forward
// cycle.
template <class Self> Self& TweenControls<Self>::onComplete(std::function<void()> fn) {
    if (TweenOptions* o = options())
        o->onComplete = std::move(fn);
    return self();
}

template <class Self> bool TweenControls<Self>::isActive() const {
    TweenSystem* s = TweenSystem::current();
    return s && s->isActive(id_);
}

template <class Self> bool TweenControls<Self>::isPaused() const {
    TweenSystem* s = TweenSystem::current();
    return s && s->isPaused(id_);
}

template <class Self> void TweenControls<Self>::pause() {
    if (TweenSystem* s = TweenSystem::current())
        s->setPaused(id_, true);
}

template <class Self> void TweenControls<Self>::resume() {
    if (TweenSystem* s = TweenSystem::current())
        s->setPaused(id_, false);
}

template <class Self> void TweenControls<Self>::kill() {
    if (TweenSystem* s = TweenSystem::current())
        s->kill(id_, false);
}

// Callbacks run inside this call, before it returns.
template <class Self> void TweenControls<Self>::complete() {
    if (TweenSystem* s = TweenSystem::current())
        s->kill(id_, true);
}

// The member templates are defined only in this source file, so each handle type needs its
// instantiation here, below the definitions.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

TweenHandle& TweenHandle::ease(Ease ease) {
    if (TweenOptions* o = options()) {
        o->ease = ease;
        // A custom curve outranks the enum when sampled, so it has to be cleared.
        o->curve = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::ease(EaseFunction curve) {
    if (TweenOptions* o = options())
        o->curve = std::move(curve);
    return *this;
}

TweenHandle& TweenHandle::relative(bool on) {
    if (TweenOptions* o = options())
        o->relative = on;
    return *this;
}

TweenHandle& TweenHandle::from(bool on) {
    if (TweenOptions* o = options())
        o->fromMode = on;
    return *this;
}

// The sequence takes the tween over. Appending 1 s, then 1 s with a 0.5 s delay, starts the second
// at 1.5 and makes the span 2.5.
SequenceHandle& SequenceHandle::append(const TweenHandle& tween) {
    if (TweenSystem* s = TweenSystem::current())
        s->place(id_, tween.id(), TweenSystem::Place::Append);
    return *this;
}

SequenceHandle& SequenceHandle::join(const TweenHandle& tween) {
    if (TweenSystem* s = TweenSystem::current())
        s->place(id_, tween.id(), TweenSystem::Place::Join);
    return *this;
}

// A negative time becomes 0, and a later join starts at this time as well.
SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& tween) {
    if (TweenSystem* s = TweenSystem::current())
        s->place(id_, tween.id(), TweenSystem::Place::Insert, at);
    return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (TweenSystem* s = TweenSystem::current())
        s->appendInterval(id_, seconds);
    return *this;
}

// The callback is placed as a zero-length tween, so it doesn't lengthen the sequence.
SequenceHandle& SequenceHandle::appendCallback(std::function<void()> fn) {
    if (TweenSystem* s = TweenSystem::current())
        s->placeCallback(id_, std::move(fn), TweenSystem::Place::Append);
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float at, std::function<void()> fn) {
    if (TweenSystem* s = TweenSystem::current())
        s->placeCallback(id_, std::move(fn), TweenSystem::Place::Insert, at);
    return *this;
}

float SequenceHandle::duration() const {
    TweenSystem* s = TweenSystem::current();
    return s ? s->sequenceDuration(id_) : 0.f;
}

} // namespace zen
