/*
 * Lays out text for a rect and draws it, with a caret after the end when asked. Painting reuses
 * the stored layout until the text, rect, scale or a layout setting changes; alignment and colour
 * are applied afresh each time and need no new layout. The chosen font size is stored along with
 * the layout, so it too dates from the last relayout.
 */
#include "engine/ui/Label.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace zen {

Label::Label() {
    color = ui::palette::kText;
    raycastTarget = false; // text sits on the element that takes the press
}

TextLayout Label::layoutFor(vec2 rectPx, float scale, float* chosenSize) const {
    Font& f = font();
    float width = wrap ? rectPx.x : 0.f;
    auto at = [&](float size) { return layoutText(f, decodeUtf8(text), size * scale, width, lineSpacing); };
    // Half a pixel of slack keeps rounding in the measured size from rejecting text that just
    // fits.
    auto fits = [&](const TextLayout& l) {
        return l.width() <= rectPx.x + 0.5f && l.height() <= rectPx.y + 0.5f;
    };
    if (!bestFit) {
        if (chosenSize)
            *chosenSize = fontSize;
        return at(fontSize);
    }
    // The limits may be given in either order. If no whole size lies between them, the rounded-up
    // lower one is used: 20.2 and 20.8 give 21 and 20, so hi is raised to 21.
    int lo = static_cast<int>(std::ceil(std::max(1.f, std::min(minSize, maxSize))));
    int hi = static_cast<int>(std::floor(std::max(minSize, maxSize)));
    if (hi < lo)
        hi = lo;
    // The largest size that fits; the smallest when none does.
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 20 and hi 21, mid is 21, and either outcome
        // ends the loop. Rounding down would pick 20 again and never finish when it fits.
        int mid = (lo + hi + 1) / 2;
        if (fits(at(static_cast<float>(mid))))
            lo = mid;
        else
            hi = mid - 1;
    }
    if (chosenSize)
        *chosenSize = static_cast<float>(lo);
    return at(static_cast<float>(lo));
}

void Label::paint(UiPainter& painter, const UiNode& node) {
    vec2 rectPx = node.screen.size();
    // Folds the remaining layout settings into one number to compare. A new field that affects the
    // layout must be added here, or changing it would leave the old layout on screen.
    float key = fontSize * 131.f + minSize * 17.f + maxSize * 3.f + lineSpacing * 7.f + (wrap ? 1.f : 0.f) +
                (bestFit ? 2.f : 0.f) + static_cast<float>(face) * 1000.f;
    if (text != laidText_ || rectPx != laidRect_ || node.scale != laidScale_ || key != laidKey_) {
        layout_ = layoutFor(rectPx, node.scale, &usedSize_);
        laidText_ = text;
        laidRect_ = rectPx;
        laidScale_ = node.scale;
        laidKey_ = key;
    }
    const UiRect& r = node.screen;
    const FontMetrics& m = layout_.metrics;
    float blockH = layout_.height();
    // Y points up, so text hangs from top: a 40 pixel block centred in a rect from 0 to 100 starts
    // at 70, and the first baseline lies one ascent lower.
    float top = verticalAlignment == VAlign::Top      ? r.max.y
                : verticalAlignment == VAlign::Bottom ? r.min.y + blockH
                                                      : r.center().y + blockH * 0.5f;
    vec2 baseline(r.min.x, top - m.ascent);
    std::vector<float>& lineX = lineX_;
    lineX.clear();
    for (const TextLine& l : layout_.lines)
        lineX.push_back(alignment == HAlign::Left    ? r.min.x
                        : alignment == HAlign::Right ? r.max.x - l.width
                                                     : r.center().x - l.width * 0.5f);
    Font& f = font();
    painter.text(f, layout_, baseline, lineX, drawnColor());
    if (showCaret && !layout_.lines.empty()) {
        const TextLine& last = layout_.lines.back();
        // Each further line lies one lineAdvance lower, so three lines put the last baseline two
        // advances below the first.
        float y = baseline.y - layout_.lineAdvance * static_cast<float>(layout_.lines.size() - 1);
        float x = std::round(lineX.back() + last.width + 1.f);
        // Past trailing blanks the cursor sits where the next character goes.
        for (size_t i = last.end; i < layout_.text.size() && layout_.text[i] == ' '; ++i)
            x += f.advance(' ', layout_.pixelSize);
        ShapeStyle s;
        s.color = drawnColor();
        float w = std::max(2.f, std::round(layout_.pixelSize * 0.07f));
        painter.shape({{x, y - m.descent}, {x + w, y + m.ascent}}, s);
    }
}

void Label::inspect(Inspector& out) const {
    out.field("text", text);
    out.field("color", color);
    out.field("visible", object().activeInHierarchy() && visible());
}

} // namespace zen
