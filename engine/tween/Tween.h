// Tween: the static face scene code starts tweens through. Each call makes a tween on the current
// engine's TweenSystem and returns its handle, to chain settings on:
//     Tween::scaleX(bubble, 1.15f, 1.f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
// A tween first moves in the frame after the call. Transform tweens are bound to their object and
// stop with it, without onComplete; generic ones are bound with .target(...), or else end when the
// scene that was active at their start unloads.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTrack.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace zen {

class SceneObject;

class Tween {
public:
    // Generic values (float, vec2, vec3, vec4): from the getter's value at start to `to`, or from
    // `from` to `to`, written through the setter.
    template <TweenValue T>
    static TweenHandle to(std::type_identity_t<std::function<T()>> get,
                          std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
        return make(std::make_unique<detail::ValueTrack<T>>(std::move(get), std::move(set), to), duration,
                    {});
    }
    template <TweenValue T>
    static TweenHandle fromTo(std::type_identity_t<std::function<void(T)>> set, T from, T to,
                              float duration) {
        return make(std::make_unique<detail::ValueTrack<T>>(std::move(set), from, to), duration, {});
    }
    // A colour is RGBA 0..1; fade moves the alpha only and leaves the rest to whoever else sets it.
    static TweenHandle color(std::function<vec4()> get, std::function<void(vec4)> set, vec4 to,
                             float duration);
    static TweenHandle fade(std::function<vec4()> get, std::function<void(vec4)> set, float alpha,
                            float duration);
    // Calls `fn` after `delay` seconds (a tween with nothing to drive).
    static TweenHandle delayedCall(float delay, std::function<void()> fn);

    // Transforms. Positions in world space unless named local; scale and rotation are local.
    static TweenHandle move(Ref<SceneObject> object, vec3 to, float duration);
    static TweenHandle moveX(Ref<SceneObject> object, float to, float duration);
    static TweenHandle moveY(Ref<SceneObject> object, float to, float duration);
    static TweenHandle moveZ(Ref<SceneObject> object, float to, float duration);
    static TweenHandle moveLocal(Ref<SceneObject> object, vec3 to, float duration);
    static TweenHandle moveLocalX(Ref<SceneObject> object, float to, float duration);
    static TweenHandle moveLocalY(Ref<SceneObject> object, float to, float duration);
    static TweenHandle moveLocalZ(Ref<SceneObject> object, float to, float duration);
    // To Euler angles (degrees) along the shortest path; with .relative() it turns by the angles
    // instead, so (0, 0, 360) is a full spin.
    static TweenHandle rotate(Ref<SceneObject> object, vec3 eulerDegrees, float duration);
    // To a rotation along the shortest path; with .relative() by it, applied in local axes.
    static TweenHandle rotateQuat(Ref<SceneObject> object, quat to, float duration);
    static TweenHandle scale(Ref<SceneObject> object, vec3 to, float duration);
    static TweenHandle scale(Ref<SceneObject> object, float uniform, float duration);
    static TweenHandle scaleX(Ref<SceneObject> object, float to, float duration);
    static TweenHandle scaleY(Ref<SceneObject> object, float to, float duration);
    static TweenHandle scaleZ(Ref<SceneObject> object, float to, float duration);

    static SequenceHandle sequence();

    // Ends every tween bound to `target` (with `complete`, at its end value, calling onComplete);
    // returns how many.
    static int kill(const Object& target, bool complete = false) { return kill(target.id(), complete); }
    template <class T> static int kill(Ref<T> target, bool complete = false) {
        return kill(target.id(), complete);
    }
    static int kill(ObjectId target, bool complete = false);
    static void killAll();
    [[nodiscard]] static bool isTweening(const Object& target);
    [[nodiscard]] static size_t activeCount();

private:
    static TweenHandle make(std::unique_ptr<detail::TweenTrack> track, float duration, ObjectId target);
};

} // namespace zen
