/*
 * Steps each active animator by the frame's scaled or unscaled time. Animators join and leave
 * through add and remove, even from an event listener while the pass is running. Removal during a
 * pass therefore only blanks the entry, and tweens clears the blanks at its end.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace zen {

AnimationSystem* AnimationSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AnimationSystem>() : nullptr;
}

void AnimationSystem::add(Animator& animator) {
    // A second add is ignored, so an animator is not advanced twice in a pass.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end())
        return;
    if (passing_)
        *it = nullptr; // the pass holds an index into the list
    else
        animators_.erase(it);
}

size_t AnimationSystem::count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::tweens() {
    passing_ = true;
    // Animators enabled by an event during the pass start with the next frame.
    for (size_t i = 0, n = animators_.size(); i < n; ++i) {
        // Read by index because a listener may add an animator and make the vector reallocate.
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled())
            continue;
        const float dt = a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // An event listener that throws must not take the frame loop with it.
        try {
            a->advance(dt);
        } catch (const std::exception& e) {
            ZEN_LOG_ERROR("anim", "%s: an animation event threw '%s'; the animator is disabled",
                          a->object().path().c_str(), e.what());
            a->setEnabled(false);
        } catch (...) {
            ZEN_LOG_ERROR("anim", "%s: an animation event threw; the animator is disabled",
                          a->object().path().c_str());
            a->setEnabled(false);
        }
    }
    // Blanks can be erased only now that no index into the list is in use.
    passing_ = false;
    std::erase(animators_, nullptr);
}

} // namespace zen
