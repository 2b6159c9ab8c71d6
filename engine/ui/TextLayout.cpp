/*
 * Splits text at newlines into paragraphs and wraps each one greedily into lines. A line is a
 * half-open index range into the text held by the same layout, so blanks dropped at a line's end
 * stay in the text and only fall outside the ranges.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace zen {

namespace {
bool isBlank(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
} // namespace

float TextLayout::width() const {
    float w = 0.f;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    return w;
}

float TextLayout::height() const {
    if (lines.empty())
        return 0.f;
    // Three lines add two advances. Empty text still lays out as one empty line, so its height is
    // that of one line.
    return metrics.ascent + metrics.descent + lineAdvance * static_cast<float>(lines.size() - 1);
}

TextLayout layoutText(const Font& font, std::vector<uint32_t> text, float px, float maxWidth,
                      float lineSpacing) {
    TextLayout out;
    out.text = std::move(text);
    out.pixelSize = px;
    out.metrics = font.metrics(px);
    out.lineAdvance = out.metrics.lineHeight() * lineSpacing;
    // The parameter has been moved from, so everything below reads the layout's own copy.
    const auto& t = out.text;

    // Width of [b, e) with kerning, trailing blanks left out.
    auto measure = [&](size_t b, size_t e) {
        while (e > b && isBlank(t[e - 1]))
            --e;
        float w = 0.f;
        for (size_t i = b; i < e; ++i) {
            w += font.advance(t[i], px);
            if (i + 1 < e)
                w += font.kerning(t[i], t[i + 1], px);
        }
        return w;
    };
    auto push = [&](size_t b, size_t e) {
        size_t end = e;
        while (end > b && isBlank(t[end - 1]))
            --end;
        out.lines.push_back({b, end, measure(b, end)});
    };

    size_t lineStart = 0;
    // The <= lets a trailing newline open a last, empty line: "a\n" gives the ranges [0, 1) and
    // [2, 2).
    while (lineStart <= t.size()) {
        size_t para = std::find(t.begin() + lineStart, t.end(), uint32_t{'\n'}) - t.begin();
        if (maxWidth <= 0.f) {
            push(lineStart, para);
        } else {
            // Greedy: take words while they fit; a word wider than the line is split by characters.
            size_t b = lineStart;
            while (true) {
                float pen = 0.f;
                size_t i = b, lastBreak = 0;
                bool broke = false;
                for (; i < para; ++i) {
                    // Kerning applies only within a line, so the first character of a new line
                    // takes none from the one before it.
                    float adv = font.advance(t[i], px) + (i > b ? font.kerning(t[i - 1], t[i], px) : 0.f);
                    // Blanks never force a break; they may hang past the edge and are trimmed by
                    // push. The i > b test puts at least one character on each line, without which
                    // a glyph wider than maxWidth would loop forever. The small slack absorbs
                    // rounding in the summed widths.
                    if (!isBlank(t[i]) && pen + adv > maxWidth + 0.01f && i > b) {
                        // With advances of 10, no kerning and maxWidth 40, "ab cd" overflows at
                        // 'd' and breaks after the blank, giving "ab" and "cd". "abcde" has no
                        // blank and splits before 'e'.
                        size_t e = lastBreak > b ? lastBreak : i;
                        push(b, e);
                        b = e;
                        while (b < para && isBlank(t[b]))
                            ++b;
                        broke = true;
                        break;
                    }
                    pen += adv;
                    if (isBlank(t[i]))
                        lastBreak = i + 1;
                }
                if (!broke) {
                    push(b, para);
                    break;
                }
                if (b >= para)
                    break;
            }
        }
        if (para >= t.size())
            break;
        lineStart = para + 1;
    }
    return out;
}

} // namespace zen
