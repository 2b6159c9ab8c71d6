/*
 * Shows a title by sliding the card in, then out, as two chained tweens. Each event sets the text,
 * cancels the running chain and starts a new one; the first leg's completion starts the second.
 * Positions are in slide units, turned into canvas units by unitWidth.
 */
#include "games/bowling/TitleCard.h"

#include "engine/core/Bound.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "games/bowling/BaseGameManager.h"

namespace games::bowling {

void TitleCard::onEnable() {
    sub_ = BaseGameManager::onShowTitleCard.subscribe([this](const std::string& t) { onShowTitleCard(t); });
}

void TitleCard::onDisable() {
    BaseGameManager::onShowTitleCard.unsubscribe(sub_);
}

float TitleCard::x() const {
    auto* rect = object().get<zen::RectTransform>();
    return rect ? rect->anchoredPosition.x / unitWidth : 0.f;
}

void TitleCard::onShowTitleCard(const std::string& title) {
    if (label)
        label->text = title;
    zen::Tween::kill(*this); // a new title restarts the slide from wherever the card is
    slideTo(0.f, 1.f, 0.f, true);
}

// Does nothing without a RectTransform. `unit` is copied, so changing unitWidth affects only later
// slides.
void TitleCard::slideTo(float to, float duration, float delay, bool thenAway) {
    auto* rect = object().get<zen::RectTransform>();
    if (!rect)
        return;
    zen::Ref<zen::RectTransform> r(*rect);
    zen::Ref<TitleCard> self(*this);
    const float unit = unitWidth;
    zen::Tween::to<float>(
        [r, unit] { return r ? r->anchoredPosition.x / unit : 0.f; },
        zen::bound(r, [unit](zen::RectTransform& t, float v) { t.anchoredPosition.x = v * unit; }), to,
        duration)
        .ease(zen::Ease::OutCubic)
        .delay(delay)
        .target(*this)
        .onComplete(zen::bound(self, [thenAway](TitleCard& card) {
            // The second leg waits 1, then goes to 3, which is 1920 canvas units at the default
            // width. It passes false, which ends the chain.
            if (thenAway)
                card.slideTo(3.f, 1.f, 1.f, false);
        }));
}

} // namespace games::bowling
