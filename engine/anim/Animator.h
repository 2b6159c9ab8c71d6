// Animator: plays animation clips on its object and the objects below it. Named states (a clip and a
// speed) with transitions on bool and int parameters or on the end of a clip; scrubbing by time; events
// at clip times. The AnimationSystem advances every animator once per frame, after routines and tweens
// and before late update, so a late handler may still override an animated pose.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class MeshRenderer;
class SceneObject;
class SpriteRenderer;

struct AnimatorCondition {
    enum class Op { BoolIs, IntEquals, IntNotEquals, IntGreater, IntLess };
    std::string parameter;
    Op op = Op::BoolIs;
    int value = 1; // for BoolIs, 1 is true
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool atEnd = false; // also waits for the clip's end (a looping clip: the end of a pass)

    AnimatorTransition& whenBool(std::string parameter, bool value);
    AnimatorTransition& whenInt(std::string parameter, AnimatorCondition::Op op, int value);
    AnimatorTransition& onClipEnd() {
        atEnd = true;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.f;                           // negative plays backwards
    std::vector<AnimatorTransition> transitions; // the first that holds is taken

    AnimatorTransition& transitionTo(std::string state);
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // States. The first state added is the default one unless `defaultState` names another.
    AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.f);
    [[nodiscard]] AnimatorState* findState(std::string_view name);
    std::string defaultState;
    bool playOnEnable = true; // enabling the animator (or its object) restarts the default state
    float speed = 1.f;        // multiplies every state's speed
    bool unscaledTime = false;

    // Starts `state` at `normalizedTime` (0..1 of its clip), even when it is playing already. An
    // unknown state is reported and changes nothing.
    bool play(std::string_view state, float normalizedTime = 0.f);
    // Stops advancing; the pose stays where it is. resume() carries on from the same time.
    void stop();
    void resume();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::string& currentState() const;
    [[nodiscard]] bool isInState(std::string_view state) const { return currentState() == state; }
    // A Clamp clip that has played to its end (or back to its start when playing backwards).
    [[nodiscard]] bool finished() const { return finished_; }

    // Scrubbing: the current state's time; the pose follows at the next animation pass, playing or
    // not, and the events between the old and the new time are not called.
    void setTime(float seconds);
    void setNormalizedTime(float t);
    // The same for `state`, which becomes the current one and keeps the playing or stopped flag.
    bool setTime(std::string_view state, float seconds);
    [[nodiscard]] float time() const { return time_; }
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] float length() const; // of the current state's clip

    // Parameters exist once set; reading one never set gives false or 0.
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    [[nodiscard]] bool getBool(std::string_view name) const;
    [[nodiscard]] int getInt(std::string_view name) const;

    // Called when playback passes an event's time: once per pass, also when a long frame jumps over it.
    Event<const AnimationEvent&> onAnimationEvent;
    // Subscribes to the events of one name.
    int onEvent(std::string name, std::function<void(const AnimationEvent&)> fn);
    // A Clamp state reached its end.
    Event<const std::string&> onStateFinished;

    // One pass: transitions, time, events, pose. The AnimationSystem calls it; tests may too.
    void advance(float dt);
    // Writes the pose of the current time now.
    void sample();

    std::string typeName() const override { return "Animator"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Binding {
        Ref<SceneObject> object;
        Ref<MeshRenderer> mesh;
        Ref<SpriteRenderer> sprite;
        int morph = -1;
        int keyHint = -1;
        bool usable = false;
    };
    struct Slot {
        AnimatorState state;
        std::vector<Binding> bindings;
        std::shared_ptr<const AnimationClip> boundClip; // the clip the bindings were made for
    };
    struct Parameter {
        std::string name;
        int value = 0;
    };

    void bind(Slot& slot);
    void enter(size_t slot, float seconds);
    void fireEvents(float from, float to, bool inclusiveStart, uint64_t generation);
    bool takeTransition(bool reachedEnd);
    [[nodiscard]] bool holds(const AnimatorCondition& c) const;
    [[nodiscard]] const Parameter* findParameter(std::string_view name) const;
    [[nodiscard]] float stateSpeed() const;
    [[nodiscard]] bool stillCurrent(uint64_t generation) const;

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Parameter> parameters_;
    long current_ = -1;
    float time_ = 0.f;
    uint64_t generation_ = 0; // bumped by every play, stop and scrub, so an event listener's change wins
    bool playing_ = false;
    bool finished_ = false;
    bool fresh_ = false; // nothing advanced since the state began: an event at its start time is due
    bool dirty_ = false; // the pose must be written at the next pass even while stopped
};

} // namespace zen
