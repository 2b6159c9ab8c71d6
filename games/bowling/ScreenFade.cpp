/*
 * Fades an image's alpha when the event hub asks for it. Both directions go through fadeTo, whose
 * tweens are tied to this component so that fadeIn can cancel them.
 */
#include "games/bowling/ScreenFade.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void ScreenFade::onEnable() {
    outSub_ = BaseGameManager::onFadeOut.subscribe([this] { fadeOut(); });
    inSub_ = BaseGameManager::onFadeIn.subscribe([this] { fadeIn(); });
}

void ScreenFade::onDisable() {
    BaseGameManager::onFadeOut.unsubscribe(outSub_);
    BaseGameManager::onFadeIn.unsubscribe(inSub_);
}

// Without an image the veil counts as fully clear.
float ScreenFade::alpha() const {
    return image ? image->color.a : 0.f;
}

void ScreenFade::fadeOut() {
    fadeTo(1.f, 0.5f, 1.f);
}

void ScreenFade::fadeIn() {
    // A fade-out still waiting on its delay would darken the screen after this and leave it dark.
    zen::Tween::kill(*this);
    fadeTo(0.f, 0.5f, 0.f);
}

// The lambdas hold their own Ref and test it on each use, as the image may go away while the tween
// waits or runs. The target is what lets kill(*this) find the tween.
void ScreenFade::fadeTo(float alpha, float duration, float delay) {
    if (!image)
        return;
    zen::Ref<zen::Image> img = image;
    zen::Tween::fade([img] { return img ? img->color : zen::vec4(0.f); },
                     [img](zen::vec4 c) {
                         if (img)
                             img->color = c;
                     },
                     alpha, duration)
        .delay(delay)
        .target(*this);
}

} // namespace games::bowling
