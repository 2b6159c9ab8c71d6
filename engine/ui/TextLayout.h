// TextLayout: breaks text into lines that fit a width (word wrap, long words split) and measures it.
#pragma once

#include "engine/ui/Font.h"

#include <vector>

namespace zen {

struct TextLine {
    size_t begin = 0, end = 0; // codepoint range, trailing blanks and the newline excluded
    float width = 0.f;
};

struct TextLayout {
    std::vector<uint32_t> text;
    std::vector<TextLine> lines;
    float pixelSize = 0.f;
    float lineAdvance = 0.f; // baseline to baseline
    FontMetrics metrics;
    [[nodiscard]] float width() const;
    [[nodiscard]] float height() const; // first ascent to last descent
};

// maxWidth <= 0 lays every paragraph out on one line.
[[nodiscard]] TextLayout layoutText(const Font& font, std::vector<uint32_t> text, float pixelSize,
                                    float maxWidth, float lineSpacing = 1.f);

} // namespace zen
