/*
 * Builds a cover with its own button as a child of a variant, switches the variant's button off
 * and registers both buttons with the RewardVideo. A press on the cover then reaches ButtonPressed
 * with the number the lock was given here. The variant's button is not switched back on here.
 */
#include "shell/AdLock.h"

#include "engine/core/Assert.h"
#include "engine/core/Bound.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "shell/RewardVideo.h"

namespace shell {

namespace palette = zen::ui::palette;

zen::Button* addAdLock(zen::SceneObject& variant, RewardVideo& rewards) {
    zen::Button* button = variant.get<zen::Button>();
    if (!ZEN_ASSERT(button, "an ad lock covers a variant's button"))
        return nullptr;
    // Lock numbers start at 1 and must be taken before the button is appended below: with two
    // locks registered, size 2 gives lock 3, whose button lands at index 2.
    const int lock = static_cast<int>(rewards.Btns.size()) + 1;
    button->interactable = false;

    zen::SceneObject& cover = variant.spawnChild("AdLock" + std::to_string(lock));
    cover.add<zen::RectTransform>().stretch();
    zen::Image& dim = cover.add<zen::Image>();
    dim.color = zen::vec4(0.17f, 0.18f, 0.26f, 0.55f);
    const zen::Image* under = variant.get<zen::Image>();
    dim.cornerRadius = under ? under->cornerRadius : zen::ui::metrics::kButtonRadius;
    zen::Button& lockButton = cover.add<zen::Button>();

    zen::SceneObject& badge = cover.spawnChild("Badge");
    badge.add<zen::RectTransform>().place(zen::vec2(0.5f), zen::vec2(0.f), zen::vec2(120.f, 48.f)).pivot =
        zen::vec2(0.5f);
    zen::Image& pill = badge.add<zen::Image>();
    pill.cornerRadius = 24.f;
    pill.color = palette::kWarning;
    // Keeps the pill from taking presses meant for the cover's button.
    pill.raycastTarget = false;
    zen::SceneObject& text = badge.spawnChild("Label");
    text.add<zen::RectTransform>().stretch();
    zen::Label& l = text.add<zen::Label>();
    l.text = "\u25B6 AD";
    l.fontSize = zen::ui::type::kCaption;
    l.face = zen::FontFace::Bold;
    l.color = palette::kTextOnAccent;
    l.wrap = false;

    rewards.Btns.push_back(*button);
    rewards.LockBtns.push_back(lockButton);
    lockButton.onClick +=
        zen::bound(zen::Ref<RewardVideo>(rewards), [lock](RewardVideo& r) { r.ButtonPressed(lock); });
    return &lockButton;
}

} // namespace shell
