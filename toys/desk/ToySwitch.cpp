/*
 * Keeps one toy active and the others inactive. Both the first display and later tab changes go
 * through apply, which also saves the choice in the static array shown; being static, it outlives
 * this object, and onStart reads it back after a reload.
 */
#include "toys/desk/ToySwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiStyle.h"
#include "shell/UIHandler.h"

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;

void ToySwitch::onStart() {
    const int index = SceneManager::activeSceneIndex();
    const bool known = index >= 0 && index < SceneCatalogue::kSceneCount;
    const int remembered = known ? shown[static_cast<size_t>(index)] : 0;
    // A remembered index that no longer fits falls back to toy 0. The list must not be empty,
    // because apply indexes it directly.
    apply(remembered >= 0 && remembered < static_cast<int>(toys.size()) ? remembered : 0);
}

void ToySwitch::show(int toy) {
    // Asking for the toy already shown returns here, so it makes no click.
    if (toy < 0 || toy >= static_cast<int>(toys.size()) || toy == current_)
        return;
    if (shell::UIHandler::isOnSound && clickSound)
        clickSound->play();
    apply(toy);
}

void ToySwitch::apply(int toy) {
    current_ = toy;
    const int index = SceneManager::activeSceneIndex();
    if (index >= 0 && index < SceneCatalogue::kSceneCount)
        shown[static_cast<size_t>(index)] = toy;
    // Hide first, so the toy shown never shares a frame with the one it replaces.
    for (size_t t = 0; t < toys.size(); ++t)
        if (static_cast<int>(t) != toy)
            for (const auto& part : toys[t])
                if (part)
                    part->setActive(false);
    for (const auto& part : toys[static_cast<size_t>(toy)])
        if (part)
            part->setActive(true);
    // Recolours every tab, not just the two that changed, so the first call from onStart also sets
    // the right look.
    for (size_t t = 0; t < tabs.size(); ++t) {
        if (!tabs[t])
            continue;
        const bool on = static_cast<int>(t) == toy;
        if (Image* image = tabs[t]->object().get<Image>())
            image->color = on ? palette::kPrimary : palette::kCard;
        if (SceneObject* label = tabs[t]->object().find("Label"))
            if (Label* text = label->get<Label>())
                text->color = on ? palette::kTextOnAccent : palette::kText;
    }
}

void ToySwitch::inspect(Inspector& out) const {
    out.field("current", current_);
}

} // namespace toys::desk
