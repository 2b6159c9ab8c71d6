// [SECTION] states, transitions and parameters
// [SECTION] playback and scrubbing
// [SECTION] the pass: time, events, transitions
// [SECTION] binding and the pose
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
// A tiny clip and a huge frame could loop thousands of times; past this the rest of the frame is
// dropped (its events included) rather than stall.
constexpr int kMaxPassesPerFrame = 64;
} // namespace

// [SECTION] states, transitions and parameters

AnimatorTransition& AnimatorTransition::whenBool(std::string parameter, bool value) {
    // Conditions add up: takeTransition wants every one to hold. The bool is stored as 1 or 0
    // because parameters are ints.
    conditions.push_back({std::move(parameter), AnimatorCondition::Op::BoolIs, value ? 1 : 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenInt(std::string parameter, AnimatorCondition::Op op, int value) {
    conditions.push_back({std::move(parameter), op, value});
    return *this;
}

AnimatorTransition& AnimatorState::transitionTo(std::string state) {
    // The target name is not checked until the transition is taken, so states can be added in any
    // order. Order among transitions matters, as the first one that applies wins.
    AnimatorTransition& t = transitions.emplace_back();
    t.to = std::move(state);
    return t;
}

Animator::Animator() = default;
Animator::~Animator() = default;

AnimatorState& Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    // The existing slot keeps its transitions. Its bindings still belong to the old clip until
    // sample or the next play notices the difference and binds again.
    if (AnimatorState* existing = findState(name)) {
        ZEN_LOG_WARN("anim", "animator state '%s' added twice; the second replaces the first", name.c_str());
        existing->clip = std::move(clip);
        existing->speed = speed;
        return *existing;
    }
    // Each slot is its own heap object, so the returned state and the slot address compared in
    // sample stay valid while slots_ grows.
    auto slot = std::make_unique<Slot>();
    slot->state.name = std::move(name);
    slot->state.clip = std::move(clip);
    slot->state.speed = std::isfinite(speed) ? speed : 1.f;
    // Unless a default was named beforehand, the first state added becomes it.
    if (defaultState.empty())
        defaultState = slot->state.name;
    // The slot has to be in the list before play below, which looks the state up by name.
    slots_.push_back(std::move(slot));
    // An animator added outside a scene build is enabled before it has states: its first one plays now.
    if (playOnEnable && current_ < 0 && isActiveAndEnabled() && slots_.back()->state.name == defaultState)
        play(defaultState);
    return slots_.back()->state;
}

AnimatorState* Animator::findState(std::string_view name) {
    for (auto& s : slots_)
        if (s->state.name == name)
            return &s->state;
    return nullptr;
}

const std::string& Animator::currentState() const {
    // The static gives callers a string to refer to when no state is current.
    static const std::string kNone;
    return current_ >= 0 ? slots_[size_t(current_)]->state.name : kNone;
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The first set creates the parameter; there is no separate declaration.
void Animator::setInt(std::string_view name, int value) {
    for (Parameter& p : parameters_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    parameters_.push_back({std::string(name), value});
}

void Animator::setBool(std::string_view name, bool value) {
    // Bools and ints share one store, so an int of 5 set under the same name reads as true.
    setInt(name, value ? 1 : 0);
}

int Animator::getInt(std::string_view name) const {
    const Parameter* p = findParameter(name);
    // A parameter that was never set reads as 0, so a whenBool condition on false holds from the
    // start.
    return p ? p->value : 0;
}

bool Animator::getBool(std::string_view name) const {
    return getInt(name) != 0;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const int v = getInt(c.parameter);
    switch (c.op) {
    case AnimatorCondition::Op::BoolIs:
        // Compares truth, not numbers, so a parameter of 5 matches a condition value of 1.
        return (v != 0) == (c.value != 0);
    case AnimatorCondition::Op::IntEquals:
        return v == c.value;
    case AnimatorCondition::Op::IntNotEquals:
        return v != c.value;
    case AnimatorCondition::Op::IntGreater:
        return v > c.value;
    case AnimatorCondition::Op::IntLess:
        return v < c.value;
    }
    return false;
}

int Animator::onEvent(std::string name, std::function<void(const AnimationEvent&)> fn) {
    return onAnimationEvent.subscribe([name = std::move(name), fn = std::move(fn)](const AnimationEvent& e) {
        if (e.name == name)
            fn(e);
    });
}

// [SECTION] playback and scrubbing

float Animator::length() const {
    // No state and no clip both give 0, which the playback code treats as a clip without duration.
    if (current_ < 0)
        return 0.f;
    const auto& clip = slots_[size_t(current_)]->state.clip;
    return clip ? clip->length() : 0.f;
}

float Animator::stateSpeed() const {
    // The two speeds multiply; a negative product makes advance run backwards.
    return current_ >= 0 ? slots_[size_t(current_)]->state.speed * speed : 0.f;
}

float Animator::normalizedTime() const {
    const float l = length();
    return l > 0.f ? time_ / l : 0.f;
}

// Shared start of play and takeTransition. current_ is set first because setTime reads the new
// state's clip to limit the time. The raised generation_ tells an advance further up the stack
// that its state was replaced. The pose is only marked dirty here, and playing_ is left to the
// caller.
void Animator::enter(size_t slot, float seconds) {
    current_ = static_cast<long>(slot);
    bind(*slots_[slot]);
    finished_ = false;
    fresh_ = true;
    dirty_ = true;
    ++generation_;
    setTime(seconds);
    fresh_ = true; // setTime is a scrub; a start is not
}

// The start is a fraction of the clip: 0.5 on a 2 s clip starts at 1 s. An unknown name leaves the
// current state running and returns false, with the known names in the warning.
bool Animator::play(std::string_view state, float normalizedTime) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]->state.name != state)
            continue;
        const auto& clip = slots_[i]->state.clip;
        const float l = clip ? clip->length() : 0.f;
        enter(i, std::isfinite(normalizedTime) ? normalizedTime * l : 0.f);
        playing_ = true;
        return true;
    }
    std::string names;
    for (const auto& s : slots_)
        names += (names.empty() ? "" : ", ") + s->state.name;
    ZEN_LOG_WARN("anim", "%s: no animator state '%.*s' (states: %s)", object().path().c_str(),
                 int(state.size()), state.data(), names.empty() ? "none" : names.c_str());
    return false;
}

// State and time are kept, so resume goes on from here. Raising generation_ makes an advance that
// is in the middle of its events give up.
void Animator::stop() {
    playing_ = false;
    ++generation_;
}

void Animator::resume() {
    // finished_ is not cleared, so a clamped clip that has ended stays at its end; play or setTime
    // makes it run again.
    if (current_ >= 0)
        playing_ = true;
}

void Animator::setTime(float seconds) {
    if (current_ < 0)
        return;
    const Slot& slot = *slots_[size_t(current_)];
    const float l = length();
    if (!std::isfinite(seconds))
        seconds = 0.f;
    // A length of 0 also covers a missing clip, so this test must come before the one that reads
    // clip->wrap.
    if (l <= 0.f)
        seconds = 0.f;
    else if (slot.state.clip->wrap == WrapMode::Loop)
        seconds = repeat(seconds, l);
    else
        seconds = std::clamp(seconds, 0.f, l);
    time_ = seconds;
    finished_ = false;
    // Events exactly at the new time do not fire when playback goes on, only those beyond it.
    fresh_ = false;
    dirty_ = true;
    // A scrub from inside a listener must stop the running advance, or it would overwrite time_.
    ++generation_;
}

void Animator::setNormalizedTime(float t) {
    setTime(t * length());
}

bool Animator::setTime(std::string_view state, float seconds) {
    // With no state current, currentState() is empty and would match an empty name, hence the
    // second test.
    if (currentState() != state || current_ < 0) {
        // play switches playback on; restoring the flag lets a paused animator be scrubbed into
        // another state without starting it.
        const bool wasPlaying = playing_;
        if (!play(state))
            return false;
        playing_ = wasPlaying;
    }
    setTime(seconds);
    return true;
}

void Animator::onEnable() {
    if (AnimationSystem* system = AnimationSystem::current()) {
        system->add(*this);
    } else {
        static bool warned = false;
        if (!warned)
            ZEN_LOG_WARN("anim", "%s: no animation system runs; animators stand still",
                         object().path().c_str());
        warned = true;
    }
    // Each enable restarts the default state from its beginning. With playOnEnable off, the state
    // and time from before are kept.
    if (playOnEnable && !defaultState.empty())
        play(defaultState);
}

void Animator::onDisable() {
    if (AnimationSystem* system = AnimationSystem::current())
        system->remove(*this);
}

void Animator::inspect(Inspector& out) const {
    out.field("state", currentState());
    out.field("time", time_);
    out.field("playing", playing_);
    for (const Parameter& p : parameters_)
        out.field("param " + p.name, p.value);
}

// [SECTION] the pass: time, events, transitions

bool Animator::stillCurrent(uint64_t generation) const {
    // Asked after each listener call, since a listener may play, stop, scrub, disable or destroy.
    // The caller passes the generation it read before the first call; enter, setTime and stop each
    // raise the counter.
    return generation == generation_ && isActiveAndEnabled() && !isDestroyed() && !object().isDestroyed();
}

void Animator::fireEvents(float from, float to, bool inclusiveStart, uint64_t generation) {
    const std::shared_ptr<const AnimationClip> clip = slots_[size_t(current_)]->state.clip; // kept alive
    if (!clip || clip->events.empty())
        return;
    const auto& events = clip->events;
    // The window leaves out its start and includes its end, so an event on a frame border fires
    // once: at 1.0 s it belongs to the step 0.5 to 1.0, not to 1.0 to 1.5. inclusiveStart adds the
    // start for a fresh state or a new lap.
    if (from <= to) {
        for (const AnimationEvent& e : events) {
            if (e.time > to)
                break;
            if (e.time > from || (inclusiveStart && e.time == from)) {
                onAnimationEvent.invoke(e);
                if (!stillCurrent(generation))
                    return;
            }
        }
        return;
    }
    // Backwards the list is walked from the end, so later events fire first. The step 1.0 to 0.5
    // includes an event at 0.5 but not one at 1.0, unless the start is inclusive.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->time < to)
            break;
        if (it->time < from || (inclusiveStart && it->time == from)) {
            onAnimationEvent.invoke(*it);
            if (!stillCurrent(generation))
                return;
        }
    }
}

// One frame of playback: fire the events passed, move the time, report the end, take a transition,
// then write the pose. Listeners can change the animator at several points, so the generation is
// checked before going on.
void Animator::advance(float dt) {
    if (current_ < 0)
        return;
    // A stopped animator still writes a pose that a scrub left pending, once.
    if (!playing_) {
        if (dirty_)
            sample();
        return;
    }
    const uint64_t generation = generation_;
    // Copied, because listeners run before the name is used and may switch the state.
    const std::string stateName = currentState();
    const auto clip = slots_[size_t(current_)]->state.clip;
    const float l = length();
    const bool loop = clip && clip->wrap == WrapMode::Loop;
    const float d = std::isfinite(dt) ? dt * stateSpeed() : 0.f;
    // Starts out true for a clip that ended earlier, so an at-end transition can still be taken
    // when its conditions come true later.
    bool reachedEnd = finished_;
    const bool wasFinished = finished_;
    bool inclusive = fresh_;
    // Cleared before the first listener runs; a play from inside one sets it again, and that must
    // survive.
    fresh_ = false;

    // A looping clip of this kind reaches its end on each advance but does not finish, so
    // onStateFinished stays silent for it.
    if (!finished_ && l <= 0.f) {
        // A clip without length is at its start and its end at once.
        if (inclusive)
            fireEvents(0.f, 0.f, true, generation);
        reachedEnd = true;
        finished_ = !loop;
    } else if (!finished_ && d >= 0.f) {
        // Each pass covers the part of the step inside one lap. With length 1, time 0.8 and d =
        // 0.5, the first pass fires up to 1.0, then to becomes 0.3 and the second fires from 0 to
        // 0.3, start included.
        float from = time_, to = time_ + d;
        for (int pass = 0;; ++pass) {
            fireEvents(from, std::min(to, l), inclusive, generation);
            if (!stillCurrent(generation))
                break;
            // Landing exactly on the end counts as reaching it. A looping clip then goes round to
            // 0 and fires the events there in the same frame.
            if (to < l) {
                time_ = to;
                break;
            }
            reachedEnd = true;
            if (!loop || pass + 1 >= kMaxPassesPerFrame) {
                time_ = loop ? repeat(to, l) : l;
                finished_ = !loop;
                break;
            }
            to -= l;
            from = 0.f;
            inclusive = true;
        }
    } else if (!finished_) {
        // The mirror of the forward case: with length 1, time 0.2 and d = -0.5, the first pass
        // fires down to 0, then to becomes 0.7 and the second fires from 1 down to 0.7. Here the
        // end is time 0, so a clamped clip started at 0 finishes at once; to run it backwards,
        // play it from normalized time 1.
        float from = time_, to = time_ + d;
        for (int pass = 0;; ++pass) {
            fireEvents(from, std::max(to, 0.f), inclusive, generation);
            if (!stillCurrent(generation))
                break;
            if (to > 0.f) {
                time_ = to;
                break;
            }
            reachedEnd = true;
            if (!loop || pass + 1 >= kMaxPassesPerFrame) {
                time_ = loop ? repeat(to, l) : 0.f;
                finished_ = !loop;
                break;
            }
            to += l;
            from = l;
            inclusive = true;
        }
    }
    if (!stillCurrent(generation)) { // a listener played, stopped or scrubbed: its pose wins
        // Time and transitions stay as the listener left them; only the pose is written, so the
        // change shows in this frame.
        if (isActiveAndEnabled() && !object().isDestroyed())
            sample();
        return;
    }
    // wasFinished limits the call to the frame in which the end is reached; play and setTime clear
    // finished_, so a later run reports again.
    if (finished_ && !wasFinished) {
        onStateFinished.invoke(stateName);
        if (!stillCurrent(generation)) {
            if (isActiveAndEnabled() && !object().isDestroyed())
                sample();
            return;
        }
    }
    // The transition comes before the pose, so the new state's first pose shows in this frame. Its
    // events at time 0 fire on the next advance, since enter marks it fresh.
    takeTransition(reachedEnd);
    sample();
}

// Takes at most one transition, the first in list order that applies. A transition without
// conditions passes the test below, so it is taken at once, or at the end when atEnd is set. A
// target that does not exist is warned about and the next transition is tried.
bool Animator::takeTransition(bool reachedEnd) {
    const AnimatorState& state = slots_[size_t(current_)]->state;
    for (const AnimatorTransition& t : state.transitions) {
        if (t.atEnd && !reachedEnd)
            continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); }))
            continue;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]->state.name == t.to) {
                enter(i, 0.f);
                return true;
            }
        ZEN_LOG_WARN("anim", "%s: state '%s' has a transition to '%s', which is no state",
                     object().path().c_str(), state.name.c_str(), t.to.c_str());
    }
    return false;
}

// [SECTION] binding and the pose

void Animator::bind(Slot& slot) {
    // With the same clip, binding is repeated only while some track lacks its target, so an object
    // added in the meantime is found at the next play.
    const bool sameClip = slot.boundClip == slot.state.clip;
    if (sameClip &&
        std::all_of(slot.bindings.begin(), slot.bindings.end(), [](const Binding& b) { return b.usable; }))
        return;
    const bool report = !sameClip; // a clip's missing targets are told once, not at every play
    slot.boundClip = slot.state.clip;
    // Bindings match tracks by index. Assigning fresh ones also resets the key hints, which would
    // be meaningless for another clip.
    slot.bindings.assign(slot.state.clip ? slot.state.clip->tracks.size() : 0, Binding{});
    if (!slot.state.clip)
        return;
    const AnimationClip& clip = *slot.state.clip;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Binding& b = slot.bindings[i];
        SceneObject* target = track.path.empty() ? &object() : object().find(track.path);
        if (!target) {
            if (report)
                ZEN_LOG_WARN("anim", "%s: clip '%s': no object '%s' for its %s track; the track is skipped",
                             object().path().c_str(), clip.name.c_str(), track.path.c_str(),
                             name(track.property));
            continue;
        }
        b.object = target;
        b.usable = true;
        if (track.property == TrackProperty::BlendWeight) {
            MeshRenderer* mesh = target->get<MeshRenderer>();
            const Mesh* m = mesh ? mesh->mesh.get() : nullptr;
            // A target name wins over the index, and -1 stands for no mesh. The range test below
            // also catches an index the mesh does not have.
            b.morph = !m                              ? -1
                      : track.blendTargetName.empty() ? track.blendTarget
                                                      : m->findMorphTarget(track.blendTargetName);
            b.usable = m && b.morph >= 0 && b.morph < static_cast<int>(m->morphTargets.size());
            b.mesh = mesh;
            if (!b.usable && report)
                ZEN_LOG_WARN("anim", "%s: clip '%s': '%s' has no morph target %s%s; the track is skipped",
                             object().path().c_str(), clip.name.c_str(), target->path().c_str(),
                             track.blendTargetName.empty() ? std::to_string(track.blendTarget).c_str() : "",
                             track.blendTargetName.c_str());
        } else if (track.property == TrackProperty::Color) {
            b.mesh = target->get<MeshRenderer>();
            b.sprite = target->get<SpriteRenderer>();
            // One renderer is enough; an object with both kinds gets both coloured.
            b.usable = b.mesh || b.sprite;
            if (!b.usable && report)
                ZEN_LOG_WARN("anim", "%s: clip '%s': '%s' has no renderer to colour; the track is skipped",
                             object().path().c_str(), clip.name.c_str(), target->path().c_str());
        }
    }
}

void Animator::sample() {
    dirty_ = false;
    if (current_ < 0)
        return;
    Slot& slot = *slots_[size_t(current_)];
    // Catches a clip that was swapped on the state after it was entered.
    if (slot.boundClip != slot.state.clip)
        bind(slot);
    if (!slot.state.clip)
        return;
    const AnimationClip& clip = *slot.state.clip;
    const float t = time_;
    // The second bound skips tracks that the clip gained after binding.
    for (size_t i = 0; i < clip.tracks.size() && i < slot.bindings.size(); ++i) {
        Binding& b = slot.bindings[i];
        SceneObject* o = b.usable ? b.object.get() : nullptr;
        if (!o) // never found, or destroyed since
            continue;
        const AnimationTrack& track = clip.tracks[i];
        // The index is kept per track from frame to frame, so steady playback rarely needs a
        // search.
        b.keyHint = track.findKey(t, b.keyHint);
        const vec4 v = track.sampleAt(t, b.keyHint);
        Transform& tr = o->transform();
        // Writing only what changed keeps resting poses from dirtying transforms and bodies every frame.
        switch (track.property) {
        case TrackProperty::LocalPosition:
            if (tr.localPosition() != vec3(v))
                tr.setLocalPosition(vec3(v));
            break;
        case TrackProperty::LocalRotation: {
            const quat q = glm::normalize(quat(v.w, v.x, v.y, v.z));
            if (tr.localRotation() != q)
                tr.setLocalRotation(q);
            break;
        }
        case TrackProperty::LocalScale:
            if (tr.localScale() != vec3(v))
                tr.setLocalScale(vec3(v));
            break;
        case TrackProperty::BlendWeight:
            if (MeshRenderer* m = b.mesh.get(); m && m->blendWeight(b.morph) != v.x)
                m->setBlendWeight(b.morph, v.x);
            break;
        case TrackProperty::Active:
            // active() stores 1 or 0, so 0.5 parts the two.
            o->setActive(v.x > 0.5f);
            break;
        case TrackProperty::Color:
            // The colour is compared first so that uniqueMaterial is called only for a real
            // change.
            if (MeshRenderer* m = b.mesh.get(); m && m->material && m->material->color != v)
                m->uniqueMaterial().color = v;
            if (SpriteRenderer* s = b.sprite.get())
                s->color = v;
            break;
        }
        if (current_ < 0 || slots_[size_t(current_)].get() != &slot)
            return; // an object shown or hidden by the pose changed this animator's state
    }
}

} // namespace zen
