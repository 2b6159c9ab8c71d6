// CardIcon: the procedurally drawn picture on a menu card, one motif per kind of toy, in soft
// pastels on its tile.
#pragma once

#include "engine/ui/Graphic.h"

#include <string_view>

namespace shell {

enum class IconMotif { Bubbles, Spinner, Balloon, Maze, Cube, Dice, Keys, Blade, Ball, Stack };

class CardIcon : public zen::Graphic {
public:
    IconMotif motif = IconMotif::Bubbles;
    zen::vec4 accent{1.f};
    bool muted = false; // a scene still to come: drawn in greys

    // A motif that fits a card's title ("Pop It" -> bubbles, "Piano" -> keys).
    [[nodiscard]] static IconMotif motifFor(std::string_view title, int buildIndex);

    void paint(zen::UiPainter& painter, const zen::UiNode& node) override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace shell
