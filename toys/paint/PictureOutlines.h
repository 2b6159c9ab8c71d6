// The line drawings the frame painting's canvases start with, one per frame, drawn in soft grey
// strokes for the player to colour in.
#pragma once

namespace zen {
class PaintCanvas;
}

namespace toys::paint {

enum class PictureKind { Flower, Heart, Star, House };

void drawOutline(zen::PaintCanvas& canvas, PictureKind kind);

} // namespace toys::paint
