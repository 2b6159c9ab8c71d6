// A toy's sound source in one call: the clip and how it plays.
//
//     toy.PopItSound = kit::addSound(toy, "pop");
//     spinner.SpinnerSound = kit::addSound(body, "hum", kit::kMotorHum); // the toy raises its volume
#pragma once

namespace zen {
class AudioSource;
class SceneObject;
} // namespace zen

namespace kit {

struct SoundDef {
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
};

// A looping hum that starts silent with the scene; the toy's speed sets its volume.
inline constexpr SoundDef kMotorHum{.volume = 0.f, .loop = true, .playOnAwake = true};

zen::AudioSource& addSound(zen::SceneObject& object, const char* clip, const SoundDef& def = {});

} // namespace kit
