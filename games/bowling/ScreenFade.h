// ScreenFade: a full-screen veil the match flow darkens and clears around a rack change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Image;
}

namespace games::bowling {

class ScreenFade : public zen::Behaviour {
public:
    zen::Ref<zen::Image> image;

    void onEnable() override;
    void onDisable() override;
    void fadeOut();
    void fadeIn();
    [[nodiscard]] float alpha() const;

private:
    void fadeTo(float alpha, float duration, float delay);
    int outSub_ = 0, inSub_ = 0;
};

} // namespace games::bowling
