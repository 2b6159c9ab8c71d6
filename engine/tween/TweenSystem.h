// TweenSystem: owns every tween and sequence and advances them once per frame, after routines.
// Scene code goes through the Tween facade (engine/tween/Tween.h) and the handles it returns.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zen {

using TweenId = uint64_t; // 0 is none; ids are never reused within a process

enum class LoopType {
    Restart,     // every cycle plays from the start value again
    Yoyo,        // odd cycles play backwards
    Incremental, // every cycle continues from where the last one ended (a sequence restarts)
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The settings of one tween or sequence. They are read when it starts (the frame after it was
// made), so a chain of setters right after creation always takes effect.
struct TweenOptions {
    float duration = 0.f; // of one cycle; a sequence's is worked out from its children
    float delay = 0.f;
    Ease ease = kDefaultEase;
    EaseFunction curve; // replaces `ease` when set
    int loops = 1;      // cycles to play; 0 plays once, -1 (any negative) for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false; // unscaled time: runs on while the time scale is 0
    bool relative = false; // the given value is an offset from the start value
    bool fromMode = false; // plays from the given value to the current one
    ObjectId target;       // the tween dies with this object or component; null: unbound
    std::function<void()> onStart, onUpdate, onComplete;
};

class TweenSystem final : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    [[nodiscard]] const char* name() const override { return "tweens"; }
    void tweens() override;
    void sceneWillUnload(Scene& scene) override;
    void inspect(Inspector& out) const override;

    // The system of the current engine, or null when there is none.
    [[nodiscard]] static TweenSystem* current();

    // A tween of `duration` seconds driving `track` (null: a timer that only calls back). It first
    // advances in the frame after this one.
    [[nodiscard]] TweenId add(std::unique_ptr<detail::TweenTrack> track, float duration,
                              ObjectId target = {});
    [[nodiscard]] TweenId addSequence();

    // Live options of a tween that has not ended; null for unknown, ended or killed ones.
    [[nodiscard]] TweenOptions* options(TweenId id);

    [[nodiscard]] bool isActive(TweenId id) const; // not ended, killed, or orphaned by its target
    [[nodiscard]] bool isPaused(TweenId id) const;
    void setPaused(TweenId id, bool paused);
    // Ends a tween; with `complete` it first jumps to its end value and calls onComplete.
    void kill(TweenId id, bool complete = false);
    // Every tween and sequence bound to `target`; returns how many.
    int killTarget(ObjectId target, bool complete = false);
    void killAll();
    [[nodiscard]] bool isTweening(ObjectId target) const;
    [[nodiscard]] size_t activeCount() const;

    // Sequences. A child must not have started yet; it then belongs to the sequence, which sets it
    // off at its place on the timeline, shifted by the child's delay as it was when placed.
    enum class Place { Append, Join, Insert };
    bool place(TweenId sequence, TweenId child, Place how, float at = 0.f);
    void appendInterval(TweenId sequence, float seconds);
    void placeCallback(TweenId sequence, std::function<void()> fn, Place how, float at = 0.f);
    [[nodiscard]] float sequenceDuration(TweenId sequence) const; // one cycle

    // Reduced motion: overshooting, springing and bouncing eases play as their smooth kin, and
    // one-off real-time tweens (panels, cards) take kGentleDurationScale of their time.
    bool gentleMotion = false;
    static constexpr float kGentleDurationScale = 0.6f;

private:
    struct Entry;
    [[nodiscard]] Entry* find(TweenId id) const;
    [[nodiscard]] Entry* findLive(TweenId id) const;
    void advance(Entry& e, double dt);
    void finish(Entry& e);
    void begin(Entry& e);
    void sample(Entry& e, double t);
    void advanceSequence(Entry& seq, double dt);
    void playForward(Entry& seq, double to);
    void playBackward(Entry& seq, double from, double to);
    void rewind(Entry& seq);
    void completeNow(Entry& e);
    [[nodiscard]] std::unique_ptr<Entry> takeUnstarted(Entry& e);
    void forget(Entry& e);
    [[nodiscard]] bool orphaned(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> entries_; // in start order; null where a child moved out
    std::vector<std::unique_ptr<Entry>> pending_; // made since the last pass
    std::unordered_map<TweenId, Entry*> index_;   // every entry, children of sequences included
};

} // namespace zen
