// The tween clock: delays, cycles, loop types, sequences' timelines, and the deferral that keeps
// callbacks free to start, kill or complete tweens and destroy objects while the pass runs.
//
// [SECTION] entries and helpers
// [SECTION] the pass
// [SECTION] one tween
// [SECTION] sequences
// [SECTION] control
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace zen {

// [SECTION] entries and helpers

struct TweenSystem::Entry {
    TweenId id = 0;
    TweenOptions opt;
    std::unique_ptr<detail::TweenTrack> track; // null for timers, callbacks and sequences
    bool isSequence = false;
    Scene* scene = nullptr; // active when it was made; an unbound tween ends with that scene
    uint64_t bornFrame = 0;
    double delayWaited = 0.0;
    double elapsed = 0.0; // since the start, past the delay
    bool started = false;
    bool paused = false;
    bool dead = false;

    // As a child of a sequence.
    Entry* parent = nullptr;
    double at = 0.0; // start on the parent's timeline
    bool doneThisCycle = false;

    // As a sequence.
    std::vector<std::unique_ptr<Entry>> children; // by start time, then by placement
    double span = 0.0;                            // one cycle
    double lastAt = 0.0;                          // where a join goes
    int cycle = 0;
    double local = 0.0; // position within the cycle, in forward time
};

namespace {

// Clock sums of float frame times land a hair either side of a tween's end; this keeps a
// 1 s tween at 60 fps ending on frame 60 rather than 61.
constexpr double kEps = 1e-6;

TweenId gNextId = 1; // process-wide, so a handle kept past its engine never finds a stranger

int cyclesOf(const TweenOptions& o) {
    return o.loops < 0 ? -1 : std::max(o.loops, 1);
}

double childSpan(const TweenOptions& o) {
    return std::max(0.f, o.duration) * cyclesOf(o);
}

void call(const std::function<void()>& fn) {
    if (!fn)
        return;
    std::function<void()> copy = fn; // the callback may replace itself through its handle
    copy();
}

} // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<TweenSystem>() : nullptr;
}

TweenId TweenSystem::add(std::unique_ptr<detail::TweenTrack> track, float duration, ObjectId target) {
    auto e = std::make_unique<Entry>();
    e->id = gNextId++;
    e->track = std::move(track);
    if (!(duration >= 0.f)) {
        ZEN_LOG_WARN("tween", "duration %f rejected (expected >= 0); using 0", duration);
        duration = 0.f;
    }
    e->opt.duration = duration;
    e->opt.target = target;
    if (Engine* engine = Engine::currentOrNull())
        e->scene = &engine->activeScene();
    e->bornFrame = Time::frameCount();
    TweenId id = e->id;
    index_[id] = e.get();
    pending_.push_back(std::move(e));
    return id;
}

TweenId TweenSystem::addSequence() {
    TweenId id = add(nullptr, 0.f);
    index_[id]->isSequence = true;
    return id;
}

TweenSystem::Entry* TweenSystem::find(TweenId id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

TweenSystem::Entry* TweenSystem::findLive(TweenId id) const {
    Entry* e = find(id);
    for (Entry* p = e; p; p = p->parent)
        if (p->dead)
            return nullptr;
    return e;
}

bool TweenSystem::orphaned(const Entry& e) const {
    return e.opt.target.index != 0 && detail::lookupObject(e.opt.target) == nullptr;
}

void TweenSystem::forget(Entry& e) {
    index_.erase(e.id);
    for (auto& c : e.children)
        forget(*c);
}

// [SECTION] the pass

void TweenSystem::tweens() {
    for (auto& p : pending_)
        if (p)
            entries_.push_back(std::move(p));
    pending_.clear();

    // Entries made during the pass wait in pending_, so this loop's range never changes; a
    // tween made this frame first moves in the next one, as a routine's first wait does.
    const uint64_t frame = Time::frameCount();
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry* e = entries_[i].get();
        if (!e || e->dead || e->paused || e->bornFrame == frame)
            continue;
        if (orphaned(*e)) {
            e->dead = true; // its target is gone: no more writes and no onComplete
            continue;
        }
        double dt = e->opt.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // Gentle motion shortens one-off UI moves (real time); game-time tweens keep their timing,
        // which play may wait on, and loops keep their pace rather than hurry.
        if (gentleMotion && e->opt.realTime && !e->isSequence && cyclesOf(e->opt) == 1)
            dt /= kGentleDurationScale;
        try {
            advance(*e, dt);
        } catch (const std::exception& ex) {
            ZEN_LOG_ERROR("tween", "tween %llu threw '%s'; it is killed",
                          static_cast<unsigned long long>(e->id), ex.what());
            e->dead = true;
        } catch (...) {
            ZEN_LOG_ERROR("tween", "tween %llu threw; it is killed", static_cast<unsigned long long>(e->id));
            e->dead = true;
        }
    }

    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (e && !e->dead)
            return false;
        if (e)
            forget(*e);
        return true;
    });
}

void TweenSystem::sceneWillUnload(Scene& scene) {
    // An unbound tween's callbacks most likely point into the scene that made it. Bound tweens
    // follow their target instead, so a persistent fader keeps fading across the change.
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e && e->opt.target.index == 0 && e->scene == &scene)
                e->dead = true;
}

void TweenSystem::inspect(Inspector& out) const {
    out.field("tweens", activeCount());
}

// [SECTION] one tween

void TweenSystem::begin(Entry& e) {
    e.started = true;
    if (e.track)
        e.track->begin(e.opt.relative, e.opt.fromMode);
    call(e.opt.onStart);
}

void TweenSystem::advance(Entry& e, double dt) {
    if (!e.started) {
        e.delayWaited += dt;
        const double delay = std::max(0.f, e.opt.delay);
        if (e.delayWaited + kEps < delay)
            return;
        dt = std::max(0.0, e.delayWaited - delay); // the rest of this frame plays
        begin(e);
        if (e.dead)
            return;
        if (e.isSequence) {
            playForward(e, 0.0); // whatever sits at time 0 happens as the sequence starts
            if (e.dead)
                return;
        }
    }
    const int cycles = cyclesOf(e.opt);
    const double once = e.isSequence ? e.span : std::max(0.f, e.opt.duration);
    const double total = cycles < 0 ? -1.0 : once * cycles;
    const double before = e.elapsed;
    e.elapsed += dt;
    // A cycle too short to measure would loop for ever within one frame: it plays once, at once.
    const bool ends = once <= kEps || (total >= 0.0 && e.elapsed + kEps >= total);
    if (ends)
        e.elapsed = std::max(total, 0.0);

    if (e.isSequence)
        advanceSequence(e, e.elapsed - before);
    else
        sample(e, e.elapsed);
    if (e.dead)
        return;
    call(e.opt.onUpdate);
    if (e.dead)
        return;
    if (ends)
        finish(e);
}

void TweenSystem::finish(Entry& e) {
    e.dead = true;
    if (!orphaned(e))
        call(e.opt.onComplete);
}

// The value at `t` seconds past the start: which cycle, which way, how far along.
void TweenSystem::sample(Entry& e, double t) {
    if (!e.track || orphaned(e))
        return;
    const int cycles = cyclesOf(e.opt);
    const double d = std::max(0.f, e.opt.duration);
    int cycle = 0;
    double u = 1.0;
    if (d <= kEps) { // no time to tell cycles apart: the end of the last one (or of the first, for ever)
        cycle = cycles < 0 ? 0 : cycles - 1;
    } else {
        const double c = std::floor(std::max(0.0, t) / d);
        if (cycles >= 0 && c >= cycles) {
            cycle = cycles - 1;
        } else {
            cycle = static_cast<int>(std::min(c, 1e9));
            u = t / d - c;
        }
    }
    const bool backward = e.opt.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float p = static_cast<float>(backward ? 1.0 - u : u);
    const float k =
        e.opt.curve ? e.opt.curve(p) : evaluate(gentleMotion ? gentle(e.opt.ease) : e.opt.ease, p);
    e.track->apply(k, e.opt.loopType == LoopType::Incremental ? cycle : 0);
}

// [SECTION] sequences

void TweenSystem::advanceSequence(Entry& seq, double dt) {
    if (seq.span <= kEps)
        return; // a timeline too short to measure did all it had at its start
    const int cycles = cyclesOf(seq.opt);
    const bool yoyo = seq.opt.loopType == LoopType::Yoyo;
    double remaining = dt;
    for (;;) {
        const bool backward = yoyo && seq.cycle % 2 == 1;
        const double step = std::min(remaining, seq.span - seq.local);
        const double to = seq.local + step;
        if (backward)
            playBackward(seq, seq.span - seq.local, seq.span - to);
        else
            playForward(seq, to);
        if (seq.dead)
            return;
        seq.local = to;
        remaining -= step;
        if (seq.local + kEps < seq.span)
            return; // still inside this cycle
        if (cycles >= 0 && seq.cycle + 1 >= cycles)
            return; // the last cycle is over; advance() finishes the sequence
        ++seq.cycle;
        seq.local = 0.0;
        for (auto& c : seq.children)
            c->doneThisCycle = false;
        if (!yoyo)
            rewind(seq);
        if (!yoyo || seq.cycle % 2 == 0) {
            playForward(seq, 0.0);
            if (seq.dead)
                return;
        }
        if (remaining <= 0.0)
            return;
    }
}

// Plays every child that the timeline has reached by `to` and not finished this cycle.
void TweenSystem::playForward(Entry& seq, double to) {
    for (size_t i = 0; i < seq.children.size(); ++i) {
        Entry& c = *seq.children[i];
        if (c.at > to + kEps)
            break; // sorted by start
        if (c.dead || c.doneThisCycle)
            continue;
        if (orphaned(c)) {
            c.dead = true;
            continue;
        }
        if (!c.started) {
            begin(c);
            if (seq.dead)
                return;
        }
        const double span = childSpan(c.opt);
        const bool ends = to + kEps >= c.at + span;
        sample(c, ends ? span : std::max(0.0, to - c.at));
        call(c.opt.onUpdate);
        if (seq.dead)
            return;
        if (ends) {
            c.doneThisCycle = true;
            if (!c.dead && !orphaned(c))
                call(c.opt.onComplete);
            if (seq.dead)
                return;
        }
    }
}

// A yoyo's way back: children overlapping [to, from] are set to where the timeline now is, the
// latest first so that the earliest child has the last word on a value they share. Callbacks
// other than onUpdate fire on the way out only.
void TweenSystem::playBackward(Entry& seq, double from, double to) {
    for (size_t i = seq.children.size(); i-- > 0;) {
        Entry& c = *seq.children[i];
        if (c.dead || !c.started)
            continue;
        if (orphaned(c)) {
            c.dead = true;
            continue;
        }
        const double span = childSpan(c.opt);
        if (c.at > from + kEps || c.at + span < to - kEps)
            continue;
        sample(c, std::clamp(to - c.at, 0.0, span));
        call(c.opt.onUpdate);
        if (seq.dead)
            return;
    }
}

// A restarting sequence puts every child back to its start value, latest first, so values that
// several children share end at the first child's start.
void TweenSystem::rewind(Entry& seq) {
    for (size_t i = seq.children.size(); i-- > 0;) {
        Entry& c = *seq.children[i];
        if (c.started && !c.dead)
            sample(c, 0.0);
    }
}

std::unique_ptr<TweenSystem::Entry> TweenSystem::takeUnstarted(Entry& e) {
    // The slot is left null rather than erased: a pass may be walking this list by index.
    for (auto* list : {&pending_, &entries_})
        for (auto& slot : *list)
            if (slot.get() == &e)
                return std::move(slot);
    return nullptr;
}

bool TweenSystem::place(TweenId sequence, TweenId child, Place how, float at) {
    Entry* s = findLive(sequence);
    Entry* c = findLive(child);
    if (!s || !s->isSequence) {
        ZEN_LOG_WARN("tween", "no live sequence %llu to add to", static_cast<unsigned long long>(sequence));
        return false;
    }
    const char* refusal = nullptr;
    if (s->started)
        refusal = "the sequence has already started";
    else if (!c)
        refusal = "the tween has ended or was killed";
    else if (c == s || c->isSequence)
        refusal = "a sequence cannot hold a sequence";
    else if (c->parent)
        refusal = "the tween already belongs to a sequence";
    else if (c->started)
        refusal = "the tween has already started";
    if (refusal) {
        ZEN_LOG_WARN("tween", "tween %llu not added to sequence %llu: %s",
                     static_cast<unsigned long long>(child), static_cast<unsigned long long>(sequence),
                     refusal);
        return false;
    }
    if (c->opt.loops < 0) {
        ZEN_LOG_WARN("tween", "tween %llu loops for ever; inside a sequence it plays once",
                     static_cast<unsigned long long>(child));
        c->opt.loops = 1;
    }
    std::unique_ptr<Entry> owned = takeUnstarted(*c);
    if (!owned)
        return false;

    double pos = s->span;
    if (how == Place::Join)
        pos = s->lastAt;
    else if (how == Place::Insert)
        pos = std::max(0.f, at);
    s->lastAt = pos;
    c->at = pos + std::max(0.f, c->opt.delay);
    c->parent = s;
    s->span = std::max(s->span, c->at + childSpan(c->opt));
    auto it = std::upper_bound(s->children.begin(), s->children.end(), c->at,
                               [](double t, const std::unique_ptr<Entry>& x) { return t < x->at; });
    s->children.insert(it, std::move(owned));
    return true;
}

void TweenSystem::appendInterval(TweenId sequence, float seconds) {
    Entry* s = findLive(sequence);
    if (!s || !s->isSequence || s->started) {
        ZEN_LOG_WARN("tween", "interval not added: sequence %llu is %s",
                     static_cast<unsigned long long>(sequence),
                     s && s->isSequence ? "already playing" : "not a live sequence");
        return;
    }
    if (!(seconds >= 0.f)) {
        ZEN_LOG_WARN("tween", "interval %f rejected (expected >= 0)", seconds);
        return;
    }
    s->lastAt = s->span;
    s->span += seconds;
}

void TweenSystem::placeCallback(TweenId sequence, std::function<void()> fn, Place how, float at) {
    TweenId id = add(nullptr, 0.f);
    index_[id]->opt.onComplete = std::move(fn);
    if (!place(sequence, id, how, at))
        index_[id]->dead = true;
}

float TweenSystem::sequenceDuration(TweenId sequence) const {
    Entry* s = find(sequence);
    return s && s->isSequence ? static_cast<float>(s->span) : 0.f;
}

// [SECTION] control

TweenOptions* TweenSystem::options(TweenId id) {
    Entry* e = findLive(id);
    return e ? &e->opt : nullptr;
}

bool TweenSystem::isActive(TweenId id) const {
    const Entry* e = findLive(id);
    for (const Entry* p = e; p; p = p->parent)
        if (orphaned(*p))
            return false;
    return e != nullptr;
}

bool TweenSystem::isPaused(TweenId id) const {
    const Entry* e = findLive(id);
    return e && e->paused;
}

void TweenSystem::setPaused(TweenId id, bool paused) {
    if (Entry* e = findLive(id)) {
        if (e->parent)
            ZEN_LOG_WARN("tween", "tween %llu plays inside a sequence; pause the sequence instead",
                         static_cast<unsigned long long>(id));
        else
            e->paused = paused;
    }
}

void TweenSystem::completeNow(Entry& e) {
    if (orphaned(e)) {
        e.dead = true;
        return;
    }
    // A tween that loops for ever ends at the close of its current cycle.
    if (cyclesOf(e.opt) < 0) {
        const double d = std::max(0.f, e.opt.duration);
        const int current =
            e.isSequence ? e.cycle : (d > 0.0 ? static_cast<int>(std::floor(e.elapsed / d)) : 0);
        e.opt.loops = current + 1;
    }
    const double once = e.isSequence ? e.span : std::max(0.f, e.opt.duration);
    const double left = once * cyclesOf(e.opt) - e.elapsed;
    const double delayLeft =
        e.started ? 0.0 : std::max(0.0, double(std::max(0.f, e.opt.delay)) - e.delayWaited);
    advance(e, delayLeft + std::max(0.0, left) + kEps);
    e.dead = true; // even if a callback paused or restarted it on the way
}

void TweenSystem::kill(TweenId id, bool complete) {
    Entry* e = findLive(id);
    if (!e)
        return;
    if (e->parent) {
        // A child cannot finish ahead of its sequence's clock; killing it only drops it.
        if (complete)
            ZEN_LOG_WARN("tween", "tween %llu plays inside a sequence; it is dropped, not completed",
                         static_cast<unsigned long long>(id));
        e->dead = true;
        return;
    }
    if (complete)
        completeNow(*e);
    else
        e->dead = true;
}

int TweenSystem::killTarget(ObjectId target, bool complete) {
    if (target.index == 0)
        return 0;
    int count = 0;
    // By index: completing calls back into code that may start new tweens.
    for (auto* list : {&entries_, &pending_})
        for (size_t i = 0; i < list->size(); ++i) {
            Entry* e = (*list)[i].get();
            if (!e || e->dead)
                continue;
            if (e->opt.target == target) {
                kill(e->id, complete);
                ++count;
                continue;
            }
            for (auto& c : e->children)
                if (!c->dead && c->opt.target == target) {
                    c->dead = true;
                    ++count;
                }
        }
    return count;
}

void TweenSystem::killAll() {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e)
                e->dead = true;
}

bool TweenSystem::isTweening(ObjectId target) const {
    if (target.index == 0)
        return false;
    for (const auto* list : {&entries_, &pending_})
        for (const auto& e : *list) {
            if (!e || e->dead)
                continue;
            if (e->opt.target == target)
                return true;
            for (const auto& c : e->children)
                if (!c->dead && c->opt.target == target)
                    return true;
        }
    return false;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &pending_})
        for (const auto& e : *list)
            n += e && !e->dead && !orphaned(*e) ? 1 : 0;
    return n;
}

} // namespace zen
