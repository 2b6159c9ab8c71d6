// BGMHandler: the background music player. The first one lives across scene changes and stays the
// only one; it stops in the music toys' scenes and starts again from the beginning after them.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"

#include <string_view>

namespace shell {

class BGMHandler : public zen::ovrel::Singleton<BGMHandler> {
public:
    zen::Ref<zen::AudioSource> source;

    // Scenes whose names hold one of these numbers make their own music.
    [[nodiscard]] static bool silencesMusic(std::string_view sceneName);
    // Volume 1 when the music switch is on, else 0.
    static void Toggle();

    void onStart() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine startMusic();
    void sceneChanged(zen::Scene& scene);
    int subscription_ = 0;
};

} // namespace shell
