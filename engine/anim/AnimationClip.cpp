/*
 * Builds animation tracks from typed key lists and computes their values at a given time. The
 * typed builders pack their values into vec4 keys and pass them to addTrack, which drops bad keys
 * and sorts the rest by time. Sampling relies on that order: findKey picks the segment and
 * sampleAt blends inside it, so a caller can keep the index between frames as a hint. Events are
 * kept in time order as they are inserted. Tracks, keys and events are public, so code that edits
 * them directly has to keep them sorted itself.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

bool finite(const TrackKey& k) {
    return std::isfinite(k.time) && std::isfinite(k.value.x) && std::isfinite(k.value.y) &&
           std::isfinite(k.value.z) && std::isfinite(k.value.w);
}

vec4 fromQuat(quat q) {
    return vec4(q.x, q.y, q.z, q.w);
}
// The quat constructor takes w first while keys store x, y, z, w; this must stay the exact reverse
// of fromQuat.
quat toQuat(vec4 v) {
    return quat(v.w, v.x, v.y, v.z);
}

// Cubic Hermite on a segment of length h with slopes m0, m1 (per second).
vec4 hermite(vec4 p0, vec4 p1, vec4 m0, vec4 m1, float h, float s) {
    // s runs from 0 to 1 while the slopes are per second, hence the factor h on both. At s = 0
    // only p0 is left, at s = 1 only p1. With flat slopes, p0 = 0, p1 = 10 and s = 0.25 the result
    // is 1.5625.
    const float s2 = s * s, s3 = s2 * s;
    return (2.f * s3 - 3.f * s2 + 1.f) * p0 + (s3 - 2.f * s2 + s) * h * m0 + (-2.f * s3 + 3.f * s2) * p1 +
           (s3 - s2) * h * m1;
}

// Catmull-Rom slope at key i (uneven spacing); flat at the first and the last key.
vec4 slope(const std::vector<TrackKey>& keys, size_t i) {
    // Written as i + 1 because size() - 1 would wrap round on an empty list.
    if (i == 0 || i + 1 >= keys.size())
        return vec4(0.f);
    // The slope spans both neighbours: for keys at 0, 1 and 3 s with values 0, 2 and 9 the middle
    // one gets 9 / 3 = 3 per second. Neighbours at the same time give a flat slope instead of a
    // division by zero.
    const float span = keys[i + 1].time - keys[i - 1].time;
    return span > 0.f ? (keys[i + 1].value - keys[i - 1].value) / span : vec4(0.f);
}

} // namespace

const char* name(TrackProperty property) {
    switch (property) {
    case TrackProperty::LocalPosition:
        return "position";
    case TrackProperty::LocalRotation:
        return "rotation";
    case TrackProperty::LocalScale:
        return "scale";
    case TrackProperty::BlendWeight:
        return "blend weight";
    case TrackProperty::Active:
        return "active";
    case TrackProperty::Color:
        return "colour";
    }
    return "?";
}

// Tries the hinted key, then the one after it, then a binary search. With keys at 0, 1 and 2 s and
// hint 0, time 0.5 gives 0 and 1.2 gives 1 without a search, while 2.5 is searched and gives 2. A
// stale or out-of-range hint costs only the search.
int AnimationTrack::findKey(float time, int hint) const {
    const int n = static_cast<int>(keys.size());
    // An empty track and a time before the first key both give -1; sampleAt tells them apart.
    if (n == 0 || time < keys[0].time)
        return -1;
    // Playback mostly stays on its key or moves to the next one.
    if (hint >= 0 && hint < n && keys[size_t(hint)].time <= time) {
        if (hint + 1 >= n || time < keys[size_t(hint) + 1].time)
            return hint;
        if (hint + 2 >= n || time < keys[size_t(hint) + 2].time)
            return hint + 1;
    }
    // upper_bound finds the first key later than time, so the one before it is wanted. Of several
    // keys at the same time this picks the last, which makes such keys a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TrackKey& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// key has to come from findKey on this track for the same time; it is not checked against the
// number of keys.
vec4 AnimationTrack::sampleAt(float time, int key) const {
    if (keys.empty())
        return vec4(0.f);
    if (key < 0)
        return keys.front().value;
    const size_t i = static_cast<size_t>(key);
    if (i + 1 >= keys.size() || interpolation == Interpolation::Step)
        return keys[i].value;
    const TrackKey& a = keys[i];
    const TrackKey& b = keys[i + 1];
    const float h = b.time - a.time;
    // A segment without duration takes the value of its second key rather than dividing by zero.
    const float s = h > 0.f ? std::clamp((time - a.time) / h, 0.f, 1.f) : 1.f;
    // Rotations use slerp for both curves, as blending the components would not keep unit length.
    // Smooth reshapes the fraction, so s = 0.25 becomes 0.15625 and the turn comes to rest at each
    // key.
    if (property == TrackProperty::LocalRotation) {
        // A smooth rotation eases along the same arc a linear one takes.
        const float u = interpolation == Interpolation::Smooth ? s * s * (3.f - 2.f * s) : s;
        return fromQuat(glm::slerp(toQuat(a.value), toQuat(b.value), u));
    }
    if (interpolation == Interpolation::Linear)
        return a.value + (b.value - a.value) * s;
    // The slopes at the two ends come from the neighbouring keys, so the curve can swing beyond
    // the values of a and b.
    return hermite(a.value, b.value, slope(keys, i), slope(keys, i + 1), h, s);
}

vec4 AnimationTrack::sample(float time) const {
    return sampleAt(time, findKey(time));
}

// The name is initialised before setLength runs, so its warning can name the clip.
AnimationClip::AnimationClip(std::string clipName, WrapMode wrapMode, float length)
    : name(std::move(clipName)), wrap(wrapMode) {
    setLength(length);
}

// A stored length of 0 means none was set, and the end is then worked out on each call. A last key
// at 1.5 s and an event at 2 s give 2. A set length wins even when it is shorter than the keys.
float AnimationClip::length() const {
    if (length_ > 0.f)
        return length_;
    float end = 0.f;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty())
            end = std::max(end, t.keys.back().time);
    for (const AnimationEvent& e : events)
        end = std::max(end, e.time);
    return end;
}

// Passing 0 is allowed and goes back to the length derived from keys and events.
void AnimationClip::setLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        ZEN_LOG_WARN("anim", "clip '%s': length %g is not a time; the keys decide it", name.c_str(),
                     double(seconds));
        seconds = 0.f;
    }
    length_ = seconds;
}

AnimationTrack& AnimationClip::addTrack(std::string path, TrackProperty property, Interpolation interpolation,
                                        std::vector<TrackKey> keys) {
    const size_t before = keys.size();
    std::erase_if(keys, [](const TrackKey& k) { return !finite(k) || k.time < 0.f; });
    // zen::name is spelled out because the clip's own name member hides the free function here.
    if (keys.size() != before)
        ZEN_LOG_WARN("anim",
                     "clip '%s': %zu %s key(s) of '%s' with a negative or non-finite time or value dropped",
                     name.c_str(), before - keys.size(), zen::name(property), path.c_str());
    // The sort is stable, so keys at the same time keep the order they were given in, which
    // decides the value before and after a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
    AnimationTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.property = property;
    t.interpolation = interpolation;
    t.keys = std::move(keys);
    return t;
}

AnimationTrack& AnimationClip::position(std::string path, const std::vector<std::pair<float, vec3>>& keys,
                                        Interpolation interpolation) {
    std::vector<TrackKey> k;
    for (const auto& [time, v] : keys)
        k.push_back({time, vec4(v, 0.f)});
    return addTrack(std::move(path), TrackProperty::LocalPosition, interpolation, std::move(k));
}

AnimationTrack& AnimationClip::scale(std::string path, const std::vector<std::pair<float, vec3>>& keys,
                                     Interpolation interpolation) {
    std::vector<TrackKey> k;
    for (const auto& [time, v] : keys)
        k.push_back({time, vec4(v, 0.f)});
    return addTrack(std::move(path), TrackProperty::LocalScale, interpolation, std::move(k));
}

AnimationTrack& AnimationClip::rotation(std::string path, const std::vector<std::pair<float, quat>>& keys,
                                        Interpolation interpolation) {
    std::vector<TrackKey> k;
    for (const auto& [time, q] : keys)
        k.push_back({time, fromQuat(glm::normalize(q))});
    // The sign pass has to follow addTrack, since it needs sorted neighbours. q and -q are the
    // same rotation: after (0, 0, 0, 1) a key (0, 0, 0, -1) has dot product -1 and is negated.
    // Each key is compared with its already corrected predecessor, so a flip carries along the
    // track.
    AnimationTrack& t = addTrack(std::move(path), TrackProperty::LocalRotation, interpolation, std::move(k));
    // Neighbours in one hemisphere, so every segment turns the short way.
    for (size_t i = 1; i < t.keys.size(); ++i)
        if (glm::dot(t.keys[i - 1].value, t.keys[i].value) < 0.f)
            t.keys[i].value = -t.keys[i].value;
    return t;
}

AnimationTrack& AnimationClip::eulerRotation(std::string path,
                                             const std::vector<std::pair<float, vec3>>& keys,
                                             Interpolation interpolation) {
    std::vector<std::pair<float, vec3>> sorted;
    std::vector<std::pair<float, quat>> q;
    for (const auto& k : keys) { // a key without a time cannot be ordered; the builder drops it below
        if (std::isfinite(k.first))
            sorted.push_back(k);
        else
            q.emplace_back(k.first, quat(NAN, NAN, NAN, NAN));
    }
    // Sorted here already, because the cuts below are made between neighbours in time.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Stepped tracks get no extra keys, as each of them would show as a step of its own.
        if (i > 0 && interpolation != Interpolation::Step) {
            const auto& [t0, e0] = sorted[i - 1];
            const auto& [t1, e1] = sorted[i];
            const vec3 d = glm::abs(e1 - e0);
            const float most = std::max({d.x, d.y, d.z});
            // The axis that turns furthest sets the number of pieces: 0 to 360 degrees gives 4, so
            // keys at 90, 180 and 270 are inserted. At most 64 pieces are made, so beyond 5760
            // degrees a piece exceeds 90.
            const int cuts = std::isfinite(most) ? std::min(static_cast<int>(std::ceil(most / 90.f)), 64) : 1;
            for (int c = 1; c < cuts; ++c) {
                const float s = float(c) / float(cuts);
                q.emplace_back(t0 + (t1 - t0) * s, quatFromEuler(e0 + (e1 - e0) * s));
            }
        }
        q.emplace_back(sorted[i].first, quatFromEuler(sorted[i].second));
    }
    return rotation(std::move(path), q, interpolation);
}

AnimationTrack& AnimationClip::blendWeight(std::string path, int target,
                                           const std::vector<std::pair<float, float>>& keys,
                                           Interpolation interpolation) {
    std::vector<TrackKey> k;
    for (const auto& [time, w] : keys)
        k.push_back({time, vec4(w, 0.f, 0.f, 0.f)});
    AnimationTrack& t = addTrack(std::move(path), TrackProperty::BlendWeight, interpolation, std::move(k));
    t.blendTarget = target;
    return t;
}

AnimationTrack& AnimationClip::blendWeight(std::string path, std::string target,
                                           const std::vector<std::pair<float, float>>& keys,
                                           Interpolation interpolation) {
    // Index 0 only fills the field; a target name that is not empty takes precedence when the
    // animator binds the track.
    AnimationTrack& t = blendWeight(std::move(path), 0, keys, interpolation);
    t.blendTargetName = std::move(target);
    return t;
}

AnimationTrack& AnimationClip::active(std::string path, const std::vector<std::pair<float, bool>>& keys) {
    std::vector<TrackKey> k;
    for (const auto& [time, on] : keys)
        k.push_back({time, vec4(on ? 1.f : 0.f, 0.f, 0.f, 0.f)});
    return addTrack(std::move(path), TrackProperty::Active, Interpolation::Step, std::move(k));
}

AnimationTrack& AnimationClip::color(std::string path, const std::vector<std::pair<float, vec4>>& keys,
                                     Interpolation interpolation) {
    std::vector<TrackKey> k;
    for (const auto& [time, c] : keys)
        k.push_back({time, c});
    return addTrack(std::move(path), TrackProperty::Color, interpolation, std::move(k));
}

AnimationEvent& AnimationClip::addEvent(float time, std::string eventName) {
    if (!std::isfinite(time) || time < 0.f) {
        ZEN_LOG_WARN("anim", "clip '%s': event '%s' at %g is not a clip time; it is placed at 0",
                     name.c_str(), eventName.c_str(), double(time));
        time = 0.f;
    }
    // upper_bound places the event behind others at the same time, so in forward playback they
    // fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    AnimationEvent e;
    e.time = time;
    e.name = std::move(eventName);
    // The reference lets the caller fill in the parameters. It points into the vector and lasts
    // only until the next event is added; changing the time through it could break the order.
    return *events.insert(at, std::move(e));
}

} // namespace zen
