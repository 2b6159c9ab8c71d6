/*
 * Lays out, draws and measures text, from UTF-8 decoding and line breaking up to the glyphs in the
 * font atlas. Some tests call layoutText() or the fonts directly; others place a label on a rig,
 * call rebuild() and then read the label's results and the draw list. Fonts and their atlas are
 * shared by the whole process, so what one test changes or bakes can be seen by the next.
 */
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "tests/engine/ui/Raster.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

TEST(Label, LongTextWrapsIntoLinesThatFitItsWidth) {
    UiRig rig;
    SceneObject& o = ui::label(*rig.canvas, "Body", "", 28.f);
    placeAt(o, {360.f, 640.f}, {300.f, 600.f}); // x 210..510
    Label& l = *o.get<Label>();
    l.alignment = HAlign::Left;
    l.text = "The quick brown fox jumps over the lazy dog while the cat naps in the warm sun.";
    // A maximum width of 0 leaves the text on one line, which gives its natural width.
    float lineWidth = layoutText(Font::get(FontFace::Regular), decodeUtf8(l.text), 28.f, 0.f).width();
    const DrawList2D& list = rig.ui->rebuild();
    // This is the fewest lines that could hold the text. Breaking at words leaves gaps at line
    // ends, so one more is allowed: a natural width of 1000 gives 4, and 4 or 5 lines pass.
    size_t expected = static_cast<size_t>(std::ceil(lineWidth / 300.f));
    EXPECT_GE(l.lineCount(), expected);
    EXPECT_LE(l.lineCount(), expected + 1);
    vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : list.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_GE(lo.x, 210.f - 1.f) << "no glyph left of the rect";
    EXPECT_LE(hi.x, 510.f + 1.f) << "no line wider than the rect";
    EXPECT_GT(hi.y - lo.y, 28.f * (l.lineCount() - 1)) << "lines stack downwards";

    test::Picture pic = test::rasterize(list, 720, 1280, vec4(1.f));
    // Dark pixels count as ink within the rect widened by one pixel on either side, and as stray
    // anywhere else.
    int ink = 0, stray = 0;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x)
            if (pic.at(x, y).r < 0.5f)
                (x >= 209 && x <= 511 ? ink : stray)++;
    EXPECT_GT(ink, 2000) << "glyphs were baked and drawn";
    EXPECT_EQ(stray, 0);
    test::dumpPng(pic, "wrapped");
}

TEST(Label, LayoutBreaksWordsParagraphsAndOverlongWords) {
    Font& f = Font::get(FontFace::Regular);
    // Widths are given in multiples of this measured word, so the expected breaks don't depend on
    // the metrics of the face.
    float w = layoutText(f, decodeUtf8("mmmm"), 20.f, 0.f).width();
    // At 1.5 words the second word can't fit, and the space at the break belongs to neither line.
    // The newline breaks although 4 words would fit. At 1.2 words there is room for 4.8 letters,
    // so ten split into 4, 4 and 2. Empty text still gives one empty line.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"mmmm mmmm", w * 1.5f, {"mmmm", "mmmm"}},
        {"mmmm\nmm", w * 4.f, {"mmmm", "mm"}},
        {"mmmmmmmmmm", w * 1.2f, {"mmmm", "mmmm", "mm"}}, // split by characters
        {"", w, {""}},
    };
    for (const auto& c : cases) {
        TextLayout l = layoutText(f, decodeUtf8(c.text), 20.f, c.width);
        std::vector<std::string> got;
        for (const TextLine& line : l.lines) {
            std::string s;
            // A line is a half-open range of code points in the layout's decoded text, so it is
            // encoded again before comparing.
            for (size_t i = line.begin; i < line.end; ++i)
                appendUtf8(s, l.text[i]);
            got.push_back(s);
            EXPECT_LE(line.width, c.width + 0.01f) << c.text;
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(Label, BestFitPicksASmallerSizeForLongerText) {
    UiRig rig;
    SceneObject& o = ui::label(*rig.canvas, "Title", "", 56.f);
    placeAt(o, {360.f, 640.f}, {400.f, 80.f});
    Label& l = *o.get<Label>();
    l.bestFit = true;
    l.minSize = 20.f;
    l.maxSize = 56.f;
    // Without wrapping, a smaller size is the only way for longer text to fit the width.
    l.wrap = false;
    float sizes[3];
    const char* texts[] = {"Hi", "Hello there, friend", "Hello there, friend, and welcome back again"};
    for (int i = 0; i < 3; ++i) {
        l.text = texts[i];
        rig.ui->rebuild();
        sizes[i] = l.usedSize();
        TextLayout fitted = l.layoutFor({400.f, 80.f}, 1.f);
        // At the minimum size the text may still be too wide, so the width is checked only above
        // it.
        if (sizes[i] > 20.f) {
            EXPECT_LE(fitted.width(), 400.5f) << texts[i];
        }
    }
    EXPECT_EQ(sizes[0], 56.f);
    EXPECT_LT(sizes[1], sizes[0]);
    EXPECT_LT(sizes[2], sizes[1]);
    EXPECT_GE(sizes[2], 20.f);
}

TEST(Label, AMissingFontIsLoggedAndAnotherFaceKeepsTextWorking) {
    std::vector<std::string> lines;
    // The listener writes to a local vector, so it has to be removed before the test returns.
    int id = Log::addListener([&](const LogLine& l) { lines.push_back(l.text); });
    Font::setFaceFile(FontFace::Bold, "/nonexistent/NoSuchFont.ttf");
    Font& f = Font::get(FontFace::Bold);
    Log::removeListener(id);
    // The fallback is a real face loaded from a file, not the built-in boxes.
    EXPECT_FALSE(f.isBuiltIn());
    EXPECT_GT(f.advance('A', 20.f), 5.f);
    EXPECT_GT(f.glyph('A', 20.f).size.y, 5.f);
    bool named = false;
    for (const std::string& s : lines)
        named |= s.find("NoSuchFont.ttf") != std::string::npos;
    EXPECT_TRUE(named);

    // A file that is not a font gives a failed result that the caller can test.
    auto bad = Font::load("/etc/hostname");
    EXPECT_FALSE(bad.ok());
    auto boxes = Font::builtIn();
    EXPECT_GT(layoutText(*boxes, decodeUtf8("abc"), 20.f, 0.f).width(), 20.f);
    EXPECT_GT(boxes->glyph('a', 20.f).size.x, 0.f);
    // The face file is process-wide, so Bold is pointed at a real font again for later tests. The
    // checks above are all EXPECT, because a failing ASSERT would return before this line.
    Font::setFaceFile(FontFace::Bold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST(Label, Utf8DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x9C\x93"), (std::vector<uint32_t>{'a', 0xE9, 0x2713}));
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
    // Each byte of the overlong pair is replaced on its own and decoding resumes at the x. In the
    // literal, x ends the hex escape because it is not a hex digit; a letter from a to f would be
    // swallowed.
    EXPECT_EQ(decodeUtf8("\xC0\xAFx"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 'x'})); // overlong
    std::string s;
    // A code point above 0xFFFF needs four bytes, so the round trip covers the longest form.
    appendUtf8(s, 0x1F600);
    EXPECT_EQ(decodeUtf8(s), (std::vector<uint32_t>{0x1F600}));
}

TEST(Label, GlyphsBakedWhileTheAtlasGrowsPointAtTheirInk) {
    UiRig rig;
    Font& font = Font::get(FontFace::Regular);
    if (font.isBuiltIn() || font.atlas().width >= 2048)
        GTEST_SKIP() << "needs the DejaVu face and an atlas that can still grow";
    // One 'W' per size, enough sizes to overflow the atlas as it is: it grows in the middle of a paint.
    const int sizes = font.atlas().width * font.atlas().width / 6000 + 8;
    // Sizes go up by half a unit so that no two labels share one. An atlas 512 wide gives 262144 /
    // 6000 + 8 = 51 labels.
    for (int i = 0; i < sizes; ++i) {
        std::string name = std::to_string(i); // appended, not "W" + ...: GCC 12 warns falsely on that
        name += 'W';
        SceneObject& o = ui::label(*rig.canvas, name, "W", 90.f + 0.5f * float(i));
        // The grid has six columns and ten rows and then starts over. Overlap does no harm, since
        // quads are inspected and not pixels.
        placeAt(o, {60.f + float(i % 6) * 120.f, 80.f + float(i / 6 % 10) * 120.f}, {120.f, 120.f});
    }
    const uint64_t resets = Font::atlasResets();
    const DrawList2D& list = rig.ui->rebuild();
    ASSERT_GT(Font::atlasResets(), resets) << "the atlas did not grow: the case tests nothing";
    const Texture2DData& atlas = font.atlas();
    int glyphs = 0;
    for (const DrawCommand2D& cmd : list.commands) {
        if (cmd.texture != &atlas)
            continue;
        for (uint32_t k = cmd.indexOffset; k + 5 < cmd.indexOffset + cmd.indexCount; k += 6) {
            // A glyph quad: its UV box must hold inked texels of the atlas as it is now.
            vec2 lo(1e9f), hi(-1e9f);
            for (uint32_t j = 0; j < 6; ++j) {
                lo = glm::min(lo, list.vertices[list.indices[k + j]].uv);
                hi = glm::max(hi, list.vertices[list.indices[k + j]].uv);
            }
            if (hi.x - lo.x < 2.f / atlas.width)
                continue; // the white texel of a plain shape
            int ink = 0;
            // UVs are fractions of the atlas size, so they go stale when it grows: texel 256 is at
            // 0.5 in a width of 512 but at 0.25 in 1024. Scaling by the present size shows where
            // the quad really samples. The fourth byte of a texel is its opacity.
            for (int y = int(lo.y * atlas.height); y < int(hi.y * atlas.height); ++y)
                for (int x = int(lo.x * atlas.width); x < int(hi.x * atlas.width); ++x)
                    ink += atlas.rgba[(size_t(y) * atlas.width + x) * 4 + 3] > 128;
            EXPECT_GT(ink, 20) << "glyph quad " << glyphs << " samples an empty part of the atlas";
            ++glyphs;
        }
    }
    EXPECT_EQ(glyphs, sizes);
}
