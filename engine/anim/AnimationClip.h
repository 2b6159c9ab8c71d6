// AnimationClip: keyed tracks on object paths below the animated object (local position, rotation,
// scale, morph-target weight, active flag, colour) and named events at clip times.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace zen {

enum class Interpolation {
    Step,   // holds each key until the next one
    Linear, // straight lines between keys (slerp for rotations)
    Smooth, // cubic through the keys, flat at the first and last key
};

enum class WrapMode {
    Clamp, // plays once and holds the last pose
    Loop,  // starts over at the end
};

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, BlendWeight, Active, Color };

// One key: a float in x, a vector in xyz, a colour in xyzw, a rotation as a quaternion (x, y, z, w).
struct TrackKey {
    float time = 0.f;
    vec4 value{0.f};
};

struct AnimationTrack {
    std::string path; // "" is the animated object itself, "Lid/Handle" a path of child names below it
    TrackProperty property = TrackProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<TrackKey> keys; // by time
    // BlendWeight only: the morph target, by name when the name is set, else by index.
    int blendTarget = 0;
    std::string blendTargetName;

    // The value at `time` seconds; before the first key the first value, after the last the last.
    [[nodiscard]] vec4 sample(float time) const;
    // Where `time` falls: the key at or before it (its index, -1 before the first key). `hint` is the
    // index found last time, so playback that moves forward finds the key without a search.
    [[nodiscard]] int findKey(float time, int hint = -1) const;
    [[nodiscard]] vec4 sampleAt(float time, int key) const;
};

// A call made when playback passes `time`; the animator hands it to its listeners.
struct AnimationEvent {
    float time = 0.f;
    std::string name;
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Clamp, float length = 0.f);

    std::string name;
    WrapMode wrap = WrapMode::Clamp;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // by time

    // The set length, else the time of the last key or event.
    [[nodiscard]] float length() const;
    void setLength(float seconds);

    // Builders; the track returned is valid until the next one is added. Keys are sorted by time; keys with a
    // time or value that is not finite are dropped with a warning naming the clip and the track.
    AnimationTrack& position(std::string path, const std::vector<std::pair<float, vec3>>& keys,
                             Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& scale(std::string path, const std::vector<std::pair<float, vec3>>& keys,
                          Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& rotation(std::string path, const std::vector<std::pair<float, quat>>& keys,
                             Interpolation interpolation = Interpolation::Linear);
    // Euler keys in degrees (q = qy * qx * qz). A step of more than 90 degrees between two keys is cut
    // into shorter ones, so a turn of 360 turns all the way round instead of standing still.
    AnimationTrack& eulerRotation(std::string path, const std::vector<std::pair<float, vec3>>& keys,
                                  Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& blendWeight(std::string path, int target,
                                const std::vector<std::pair<float, float>>& keys,
                                Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& blendWeight(std::string path, std::string target,
                                const std::vector<std::pair<float, float>>& keys,
                                Interpolation interpolation = Interpolation::Linear);
    // Always stepped: the object is shown from a key with true until a key with false.
    AnimationTrack& active(std::string path, const std::vector<std::pair<float, bool>>& keys);
    AnimationTrack& color(std::string path, const std::vector<std::pair<float, vec4>>& keys,
                          Interpolation interpolation = Interpolation::Linear);
    AnimationEvent& addEvent(float time, std::string name);

private:
    AnimationTrack& addTrack(std::string path, TrackProperty property, Interpolation interpolation,
                             std::vector<TrackKey> keys);
    float length_ = 0.f;
};

[[nodiscard]] const char* name(TrackProperty property);

} // namespace zen
