/*
 * Plays the background music from one kept instance and stops it in scenes that make their own.
 * onStart launches a routine that waits a frame, starts the source and then subscribes to scene
 * loads; from there sceneChanged stops or restarts it until onDestroy unsubscribes.
 */
#include "shell/BGMHandler.h"

#include "engine/core/Log.h"
#include "shell/UIHandler.h"

namespace shell {

// Matches anywhere in the name, so a scene called "164" counts as well through its "64".
bool BGMHandler::silencesMusic(std::string_view sceneName) {
    for (std::string_view number : {"64", "33", "43", "40", "44"})
        if (sceneName.find(number) != std::string_view::npos)
            return true;
    return false;
}

void BGMHandler::Toggle() {
    if (BGMHandler* kept = Instance(); kept && kept->source)
        kept->source->setVolume(UIHandler::isOnMusic ? 1.f : 0.f);
}

// Only the kept instance starts the routine, so a duplicate adds neither a second track nor a
// second subscription.
void BGMHandler::onStart() {
    if (_instance.get() == this)
        startRoutine(startMusic());
}

zen::Routine BGMHandler::startMusic() {
    co_await zen::NextFrame{};
    // A run that starts straight in an instrument's scene keeps the music off there too.
    if (source && !silencesMusic(zen::Engine::current().activeScene().name())) {
        source->setVolume(UIHandler::isOnMusic ? 1.f : 0.f);
        source->play();
    }
    subscription_ = zen::Engine::current().sceneLoaded.subscribe([this](zen::Scene& s) { sceneChanged(s); });
}

void BGMHandler::sceneChanged(zen::Scene& scene) {
    ZEN_LOG_INFO("music", "%s", scene.name().c_str());
    if (!source)
        return;
    if (silencesMusic(scene.name())) {
        source->stop();
        ZEN_LOG_INFO("music", "??");
    } else if (!source->isPlaying()) {
        source->play();
    }
}

void BGMHandler::onDestroy() {
    // The subscribed handler captures this, so it must not outlive the object; 0 stands for no
    // subscription.
    if (subscription_ != 0)
        if (zen::Engine* e = zen::Engine::currentOrNull())
            e->sceneLoaded.unsubscribe(subscription_);
    subscription_ = 0;
}

void BGMHandler::inspect(zen::Inspector& out) const {
    out.field("playing", source && source->isPlaying());
    out.field("volume", source ? source->volume() : 0.f);
}

} // namespace shell
