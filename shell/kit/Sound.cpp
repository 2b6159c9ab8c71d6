/*
 * Adds a new audio source to the object on each call, sets it up from the definition and returns
 * it for the toy to keep.
 */
#include "shell/kit/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace kit {

zen::AudioSource& addSound(zen::SceneObject& object, const char* clip, const SoundDef& def) {
    zen::AudioSource& s = object.add<zen::AudioSource>();
    s.setClip(clip);
    s.setVolume(def.volume);
    s.setPitch(def.pitch);
    s.setLoop(def.loop);
    s.playOnAwake = def.playOnAwake;
    return s;
}

} // namespace kit
