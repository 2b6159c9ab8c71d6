// IntroVideo: the maze intro. Prepares the clip, shows it once its first frame is there, plays it,
// and after a fixed wait opens the app menu; a clip that cannot be played leaves the calm title card
// up for the same wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Image;
class VideoPlayer;
} // namespace zen

namespace games::maze {

class IntroVideo : public zen::Behaviour {
public:
    static constexpr float kWait = 3.5f; // seconds of clip before the menu opens

    zen::Ref<zen::Image> rawImage;
    zen::Ref<zen::VideoPlayer> introVideo;

    void onStart() override;

private:
    zen::Routine run();
};

} // namespace games::maze
