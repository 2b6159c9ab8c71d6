/*
 * Builds a panel with a row of round buttons, and marks one button of a list as the item in use by
 * making it the only one that cannot be pressed.
 */
#include "toys/music/ItemButtons.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;

// Enabling them all first means the caller need not remember the last choice. Empty references are
// skipped, and an index outside the list, such as -1, leaves every button pressable.
void pressOnlyOthers(const std::vector<Ref<Button>>& Btns, int chosen) {
    for (const Ref<Button>& b : Btns)
        if (b)
            b->interactable = true;
    if (chosen >= 0 && chosen < static_cast<int>(Btns.size()) && Btns[static_cast<size_t>(chosen)])
        Btns[static_cast<size_t>(chosen)]->interactable = false;
}

std::vector<SceneObject*> swatchRow(SceneObject& canvas, const SwatchRow& row) {
    const float gap = 14.f, n = static_cast<float>(row.colours.size());
    // Gaps lie only between swatches: three of size 92 take 3 * 92 + 2 * 14 = 304, and the panel
    // adds 28 for its margins.
    const float width = n * row.size + (n - 1.f) * gap;
    const float captionHeight = row.caption.empty() ? 0.f : 40.f;
    SceneObject& panel = ui::panel(canvas, row.name,
                                   {.anchor = row.anchor,
                                    .position = {row.x, row.y},
                                    .size = {width + 28.f, row.size + 28.f + captionHeight}});
    if (!row.caption.empty())
        ui::label(panel, "Caption", {.anchor = {0.5f, 1.f}, .position = {0.f, -22.f}, .size = {width, 30.f}},
                  row.caption, ui::type::kCaption, palette::kTextSecondary);
    std::vector<SceneObject*> out;
    for (size_t i = 0; i < row.colours.size(); ++i) {
        // Centre of button i, measured from the panel's middle: three swatches of 92 land at -106,
        // 0 and 106.
        const float x = -0.5f * width + 0.5f * row.size + static_cast<float>(i) * (row.size + gap);
        SceneObject& b =
            ui::button(panel, row.name + std::to_string(i),
                       {.anchor = {0.5f, 0.f}, .position = {x, 14.f}, .size = {row.size, row.size}},
                       i < row.texts.size() ? row.texts[i] : "", row.colours[i]);
        // Half the side as corner radius turns the square into a circle.
        b.get<Image>()->cornerRadius = 0.5f * row.size;
        // The item in use sits greyed, pressed in.
        b.get<Button>()->disabledColor = vec4(0.8f, 0.8f, 0.86f, 1.f);
        if (SceneObject* label = b.find("Label")) {
            label->get<Label>()->fontSize = ui::type::kCaption;
            label->get<Label>()->color = palette::kText;
        }
        out.push_back(&b);
    }
    return out;
}

} // namespace toys::music
