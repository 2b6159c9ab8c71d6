// Label: UTF-8 text inside its rect, aligned, wrapped, optionally shrunk to fit.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace zen {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Graphic {
public:
    Label();

    std::string text;
    float fontSize = 28.f; // canvas units (em size)
    FontFace face = FontFace::Regular;
    HAlign alignment = HAlign::Center;
    VAlign verticalAlignment = VAlign::Middle;
    bool wrap = true;
    // Best fit: the largest whole size from minSize to maxSize whose text fits the rect.
    bool bestFit = false;
    float minSize = 20.f, maxSize = 56.f;
    float lineSpacing = 1.f;
    // A text cursor after the last character (input fields turn it on while they blink).
    bool showCaret = false;

    // The layout for a rect of this size in pixels at `scale` pixels per canvas unit; the size
    // picked (in canvas units) is written to `chosenSize` when given.
    [[nodiscard]] TextLayout layoutFor(vec2 rectPixels, float scale, float* chosenSize = nullptr) const;
    // The size used at the last paint (differs from fontSize under best fit).
    [[nodiscard]] float usedSize() const { return usedSize_; }
    [[nodiscard]] size_t lineCount() const { return layout_.lines.size(); }

    void paint(UiPainter& painter, const UiNode& node) override;
    void inspect(Inspector& out) const override;

private:
    [[nodiscard]] Font& font() const { return Font::get(face); }

    // The last layout and what it was made from, so a still label is not laid out again.
    TextLayout layout_;
    std::string laidText_;
    vec2 laidRect_{-1.f};
    float laidScale_ = 0.f, laidKey_ = 0.f;
    float usedSize_ = 0.f;
    std::vector<float> lineX_;
};

} // namespace zen
