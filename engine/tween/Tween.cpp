/*
 * Turns each tween request into a track, an object that reads a start value and writes eased ones,
 * and hands it to the current engine's TweenSystem, which owns it from then on. Vector and
 * single-axis transform tweens share two track builders that work through a channel, while
 * rotations have a track class of their own. Transform calls pass through one gate that refuses a
 * null or destroyed object and binds the tween to a live one; generic calls go in unbound. Without
 * a TweenSystem nothing is queued and the caller gets an empty handle, whose chained settings do
 * nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace zen {

namespace {

// Picks the transform property a track drives. Reads and writes of one track must use the same
// channel, or a world-space start would be written back as a local value.
enum class Channel { Position, LocalPosition, LocalScale };

vec3 read(const SceneObject& o, Channel c) {
    const Transform& t = o.transform();
    switch (c) {
    case Channel::Position:
        return t.position();
    case Channel::LocalPosition:
        return t.localPosition();
    case Channel::LocalScale:
        return t.localScale();
    }
    return vec3(0.f);
}

void write(SceneObject& o, Channel c, vec3 v) {
    Transform& t = o.transform();
    switch (c) {
    case Channel::Position:
        t.setPosition(v);
        break;
    case Channel::LocalPosition:
        t.setLocalPosition(v);
        break;
    case Channel::LocalScale:
        t.setLocalScale(v);
        break;
    }
}

// Each accessor re-checks its Ref: even a stray call never reaches a destroyed object.
std::unique_ptr<detail::TweenTrack> vectorTrack(Ref<SceneObject> ref, Channel c, vec3 to) {
    return std::make_unique<detail::ValueTrack<vec3>>(
        [ref, c] {
            // The zero is returned only once the object is gone, and then the setter below writes
            // nothing either.
            SceneObject* o = ref.get();
            return o ? read(*o, c) : vec3(0.f);
        },
        [ref, c](vec3 v) {
            if (SceneObject* o = ref.get())
                write(*o, c, v);
        },
        to);
}

// One axis only, reading the others at every write, so x and y tweens on one object run side by side.
std::unique_ptr<detail::TweenTrack> axisTrack(Ref<SceneObject> ref, Channel c, int axis, float to) {
    return std::make_unique<detail::ValueTrack<float>>(
        [ref, c, axis] {
            SceneObject* o = ref.get();
            return o ? read(*o, c)[axis] : 0.f;
        },
        [ref, c, axis](float v) {
            if (SceneObject* o = ref.get()) {
                // Read afresh rather than captured at the start: with axis 0 and v = 5 this writes
                // (5, y, z), where y may be what a moveY wrote earlier in the same frame.
                vec3 value = read(*o, c);
                value[axis] = v;
                write(*o, c, value);
            }
        },
        to);
}

// Turns an object's local rotation in one of two ways that begin() chooses: a slerp between two
// quaternions, or a spin that scales Euler angles. The spin uses start_ and euler_ and leaves end_
// alone.
class RotationTrack final : public detail::TweenTrack {
public:
    RotationTrack(Ref<SceneObject> ref, quat to) : ref_(ref), to_(to) {}
    RotationTrack(Ref<SceneObject> ref, vec3 euler)
        : ref_(ref), to_(quatFromEuler(euler)), euler_(euler), byEuler_(true) {}

    void begin(bool relative, bool fromMode) override {
        SceneObject* o = ref_.get();
        start_ = o ? o->transform().localRotation() : quat(1.f, 0.f, 0.f, 0.f);
        if (byEuler_ && relative) { // a turn by angles keeps whole spins that a quaternion would fold away
            spin_ = true;
            reverse_ = fromMode;
            if (fromMode)
                start_ = start_ * quatFromEuler(euler_);
            return;
        }
        // Multiplying on the right applies the offset in the object's own axes. This must come
        // before the swap, since the offset counts from the object's current rotation.
        end_ = relative ? start_ * to_ : to_;
        if (fromMode)
            std::swap(start_, end_);
        if (glm::dot(start_, end_) < 0.f)
            end_ = -end_; // the same rotation, reached the short way
    }

    void apply(float k, int cycle) override {
        SceneObject* o = ref_.get();
        if (!o)
            return;
        if (spin_) {
            // Scaling the angles before converting them is what keeps full turns: (0, 0, 360) at k
            // = 0.25 gives 90 degrees, and cycle 1 carries on from 360.
            const float s = static_cast<float>(cycle) + (reverse_ ? -k : k);
            o->transform().setLocalRotation(glm::normalize(start_ * quatFromEuler(euler_ * s)));
            return;
        }
        quat from = start_, to = end_;
        if (cycle > 0) { // incremental: each cycle turns on by the same step
            // The step multiplies from the left, so one step takes start_ exactly to end_, and
            // each cycle begins where the last one ended. With start_ at 0 and end_ at 90 degrees
            // about one axis, cycle 2 runs from 180 to 270. The dot product of from and to stays
            // that of start_ and end_, so the short way chosen in begin() holds for later cycles.
            const quat step = end_ * glm::inverse(start_);
            const quat turned = glm::angleAxis(glm::angle(step) * static_cast<float>(cycle), glm::axis(step));
            from = turned * start_;
            to = step * from;
        }
        o->transform().setLocalRotation(glm::normalize(slerp(from, to, k)));
    }

private:
    // glm::slerp, without its flip (begin() already chose the short way) and valid beyond 0..1.
    static quat slerp(quat a, quat b, float k) {
        // For nearly equal rotations sin(angle) approaches zero and the division below would blow
        // up, so a normalized straight blend replaces it.
        const float c = glm::dot(a, b);
        if (c > 1.f - 1e-6f)
            return glm::normalize(a + (b - a) * k);
        const float angle = std::acos(std::min(c, 1.f));
        return (a * std::sin((1.f - k) * angle) + b * std::sin(k * angle)) / std::sin(angle);
    }

    Ref<SceneObject> ref_;
    quat to_{1.f, 0.f, 0.f, 0.f}, start_{1.f, 0.f, 0.f, 0.f}, end_{1.f, 0.f, 0.f, 0.f};
    vec3 euler_{0.f};
    bool byEuler_ = false, spin_ = false, reverse_ = false;
};

// Declared ahead of its definition further down; the unnamed namespace blocks in one source file
// are the same namespace.
TweenHandle transformTween(const char* what, Ref<SceneObject> object,
                           std::unique_ptr<detail::TweenTrack> track, float duration);

} // namespace

// An empty target leaves the tween unbound, so it ends with the scene that was active when it was
// made unless .target() binds it later.
TweenHandle Tween::make(std::unique_ptr<detail::TweenTrack> track, float duration, ObjectId target) {
    TweenSystem* s = TweenSystem::current();
    if (!s) {
        ZEN_LOG_ERROR("tween", "no TweenSystem in the engine; the tween is ignored");
        return TweenHandle();
    }
    return TweenHandle(s->add(std::move(track), duration, target));
}

namespace {
TweenHandle transformTween(const char* what, Ref<SceneObject> object,
                           std::unique_ptr<detail::TweenTrack> track, float duration) {
    if (!object) {
        // An id with index 0 never pointed at an object; a nonzero one that no longer resolves
        // belonged to an object since destroyed.
        ZEN_LOG_WARN("tween", "%s: the object is %s; no tween", what,
                     object.id().index ? "destroyed" : "null");
        return TweenHandle();
    }
    TweenSystem* s = TweenSystem::current();
    if (!s) {
        ZEN_LOG_ERROR("tween", "no TweenSystem in the engine; %s on '%s' is ignored", what,
                      object->path().c_str());
        return TweenHandle();
    }
    // The id is what lets TweenSystem notice the object's death and drop the tween without
    // onComplete.
    return TweenHandle(s->add(std::move(track), duration, object.id()));
}
} // namespace

TweenHandle Tween::color(std::function<vec4()> get, std::function<void(vec4)> set, vec4 to, float duration) {
    return Tween::to<vec4>(std::move(get), std::move(set), to, duration);
}

TweenHandle Tween::fade(std::function<vec4()> get, std::function<void(vec4)> set, float alpha,
                        float duration) {
    auto track = std::make_unique<detail::ValueTrack<float>>([get] { return get ? get().a : 0.f; },
                                                             [get, set](float a) {
                                                                 if (!set)
                                                                     return;
                                                                 // The colour is read again at each write, so red,
                                                                 // green and blue changes made during the fade
                                                                 // survive. Without a getter the fade starts from
                                                                 // alpha 0 and writes white.
                                                                 vec4 c = get ? get() : vec4(1.f);
                                                                 c.a = a;
                                                                 set(c);
                                                             },
                                                             alpha);
    return make(std::move(track), duration, {});
}

TweenHandle Tween::delayedCall(float delay, std::function<void()> fn) {
    // With no track and zero duration, the tween ends in the same step in which its delay runs
    // out, and that end calls fn. Even a delay of 0 waits for the next frame, and fn is never
    // called if the scene unloads first.
    return make(nullptr, 0.f, {}).delay(delay).onComplete(std::move(fn));
}

TweenHandle Tween::move(Ref<SceneObject> o, vec3 to, float d) {
    return transformTween("move", o, vectorTrack(o, Channel::Position, to), d);
}
TweenHandle Tween::moveX(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveX", o, axisTrack(o, Channel::Position, 0, to), d);
}
TweenHandle Tween::moveY(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveY", o, axisTrack(o, Channel::Position, 1, to), d);
}
TweenHandle Tween::moveZ(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveZ", o, axisTrack(o, Channel::Position, 2, to), d);
}
TweenHandle Tween::moveLocal(Ref<SceneObject> o, vec3 to, float d) {
    return transformTween("moveLocal", o, vectorTrack(o, Channel::LocalPosition, to), d);
}
TweenHandle Tween::moveLocalX(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveLocalX", o, axisTrack(o, Channel::LocalPosition, 0, to), d);
}
TweenHandle Tween::moveLocalY(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveLocalY", o, axisTrack(o, Channel::LocalPosition, 1, to), d);
}
TweenHandle Tween::moveLocalZ(Ref<SceneObject> o, float to, float d) {
    return transformTween("moveLocalZ", o, axisTrack(o, Channel::LocalPosition, 2, to), d);
}
TweenHandle Tween::rotate(Ref<SceneObject> o, vec3 euler, float d) {
    return transformTween("rotate", o, std::make_unique<RotationTrack>(o, euler), d);
}
TweenHandle Tween::rotateQuat(Ref<SceneObject> o, quat to, float d) {
    // The quaternion overload keeps no angles, so even with .relative() it takes the short way: a
    // full turn given as a quaternion does not move the object.
    return transformTween("rotateQuat", o, std::make_unique<RotationTrack>(o, to), d);
}
TweenHandle Tween::scale(Ref<SceneObject> o, vec3 to, float d) {
    return transformTween("scale", o, vectorTrack(o, Channel::LocalScale, to), d);
}
TweenHandle Tween::scale(Ref<SceneObject> o, float uniform, float d) {
    return scale(o, vec3(uniform), d);
}
TweenHandle Tween::scaleX(Ref<SceneObject> o, float to, float d) {
    return transformTween("scaleX", o, axisTrack(o, Channel::LocalScale, 0, to), d);
}
TweenHandle Tween::scaleY(Ref<SceneObject> o, float to, float d) {
    return transformTween("scaleY", o, axisTrack(o, Channel::LocalScale, 1, to), d);
}
TweenHandle Tween::scaleZ(Ref<SceneObject> o, float to, float d) {
    return transformTween("scaleZ", o, axisTrack(o, Channel::LocalScale, 2, to), d);
}

SequenceHandle Tween::sequence() {
    TweenSystem* s = TweenSystem::current();
    if (!s) {
        ZEN_LOG_ERROR("tween", "no TweenSystem in the engine; the sequence is ignored");
        return SequenceHandle();
    }
    return SequenceHandle(s->addSequence());
}

int Tween::kill(ObjectId target, bool complete) {
    TweenSystem* s = TweenSystem::current();
    // Children of sequences count too, but they are dropped even when complete is set; an id with
    // index 0 matches nothing and gives 0.
    return s ? s->killTarget(target, complete) : 0;
}

void Tween::killAll() {
    if (TweenSystem* s = TweenSystem::current())
        s->killAll();
}

bool Tween::isTweening(const Object& target) {
    TweenSystem* s = TweenSystem::current();
    return s && s->isTweening(target.id());
}

size_t Tween::activeCount() {
    TweenSystem* s = TweenSystem::current();
    // A sequence counts as one however many children it holds; paused and delayed tweens count as
    // well.
    return s ? s->activeCount() : 0;
}

} // namespace zen
