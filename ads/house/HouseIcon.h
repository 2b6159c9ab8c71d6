// HouseIcon: the picture a house ad shows when the app gives it none of its own: a soft tile in the
// card's accent with a toy-like disc and bubbles, drawn from shapes so it needs no image file.
#pragma once

#include "engine/ui/Graphic.h"

namespace ads::house {

class HouseIcon : public zen::Graphic {
public:
    zen::vec4 accent{1.f};

    void paint(zen::UiPainter& painter, const zen::UiNode& node) override;
};

} // namespace ads::house
