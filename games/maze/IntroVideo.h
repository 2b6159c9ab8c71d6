// IntroVideo: the maze intro. Prepares the clip, shows it once its first frame is there, plays it,
// and after a fixed wait opens the app menu; a clip that cannot be played leaves the calm title card
// up for the same wait. Its back button and the back key open the menu at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Button;
class Image;
class VideoPlayer;
} // namespace zen

namespace games::maze {

class IntroVideo : public zen::Behaviour {
public:
    static constexpr float kWait = 3.5f; // seconds of clip before the menu opens

    zen::Ref<zen::Image> rawImage;
    zen::Ref<zen::VideoPlayer> introVideo;
    zen::Ref<zen::Button> backButton;

    void onStart() override;
    void onUpdate() override;

private:
    zen::Routine run();
    void leave();
    bool leaving_ = false;
};

} // namespace games::maze
