/*
 * Turns code points into coverage bitmaps packed in an RGBA texture, and measures text for layout.
 * Measuring goes through per-font caches of advances and kerning in font units, scaled to pixels
 * on the way out; drawing goes through glyph(), which rasterises a glyph once per half-pixel size
 * and places it on the atlas's shelves. A full atlas starts over, which drops the baked glyphs and
 * voids their references and UVs. The two shared faces live in slots filled on first use; without
 * a font file, fixed proportions and hollow boxes take over.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

namespace zen {

struct Font::Impl {
    // The whole file stays in memory as long as the font does, because stbtt_fontinfo points into
    // these bytes instead of copying them.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Font-unit advances and kerning, looked up once: stb walks the kerning tables on every call.
    std::array<int, 256> latinAdvance;
    std::vector<int16_t> asciiKern = std::vector<int16_t>(128 * 128, kUnknownKern);
    std::unordered_map<uint32_t, int> advance;
    std::unordered_map<uint64_t, int> kern;
    static constexpr int16_t kUnknownKern = INT16_MIN;
    Impl() { latinAdvance.fill(-1); }

    // A missing character falls back to U+FFFD, then to '?'. When the face has neither, the result
    // is glyph 0, the font's own missing-glyph shape.
    int glyphFor(uint32_t cp) const {
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (g == 0)
            g = stbtt_FindGlyphIndex(&info, 0xFFFD);
        return g ? g : stbtt_FindGlyphIndex(&info, '?');
    }
    // Advances stay in font units, so one entry serves every pixel size. The first 256 code points
    // sit in an array and skip the hash lookup.
    int advanceOf(uint32_t cp) {
        int* slot = cp < 256 ? &latinAdvance[cp] : nullptr;
        if (slot && *slot >= 0)
            return *slot;
        if (!slot)
            if (auto it = advance.find(cp); it != advance.end())
                return it->second;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, glyphFor(cp), &adv, &lsb);
        if (slot)
            *slot = adv;
        else
            advance.emplace(cp, adv);
        return adv;
    }
    int kernOf(uint32_t a, uint32_t b) {
        if (a < 128 && b < 128) {
            int16_t& k = asciiKern[a * 128 + b];
            if (k == kUnknownKern)
                k = static_cast<int16_t>(stbtt_GetGlyphKernAdvance(&info, glyphFor(a), glyphFor(b)));
            return k;
        }
        uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
        if (auto it = kern.find(key); it != kern.end())
            return it->second;
        int k = stbtt_GetGlyphKernAdvance(&info, glyphFor(a), glyphFor(b));
        kern.emplace(key, k);
        return k;
    }
};

namespace {
// Small at first (a screen of text at a few sizes fits) and doubled when full: the atlas lives twice,
// here and in GL, at 4 bytes a texel.
constexpr int kAtlasSize = 512;
// One count for all fonts, so a change says that some atlas started over but not which;
// constructing a font raises it too.
uint64_t gAtlasResets = 0;
constexpr int kMaxAtlasSize = 4096;
constexpr int kPad = 1;
// The built-in face's proportions, in em: enough to lay text out the same way without a file.
constexpr float kBoxAdvance = 0.6f, kBoxAscent = 0.76f, kBoxDescent = 0.24f;

uint64_t glyphKey(uint32_t cp, float px) {
    return (static_cast<uint64_t>(cp) << 32) | static_cast<uint32_t>(std::lround(px * 2.f));
}
} // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {
    resetAtlas(kAtlasSize);
}
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{"cannot open the font file", path};
    std::unique_ptr<Font> font(new Font());
    font->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& d = font->impl_->data;
    // An sfnt header takes 12 bytes, so a shorter or empty file is refused before stb reads it.
    // Index 0 picks the first face of a collection.
    int offset = d.size() >= 12 ? stbtt_GetFontOffsetForIndex(d.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, d.data(), offset))
        return Error{"not a TrueType font (" + std::to_string(d.size()) + " bytes)", path};
    stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent,
                          &font->impl_->lineGap);
    font->path_ = path;
    return font;
}

std::unique_ptr<Font> Font::builtIn() {
    std::unique_ptr<Font> font(new Font());
    font->builtIn_ = true;
    font->path_ = "<built-in>";
    return font;
}

namespace {
// Only when fontconfig has no answer: where Debian's fonts-dejavu-core puts the faces.
constexpr const char* kFallbackDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFacePattern[] = {"DejaVu Sans", "DejaVu Sans:bold"};
constexpr const char* kFallbackFile[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

struct FaceSlot {
    std::string file; // empty: ask fontconfig
    std::unique_ptr<Font> font;
};
std::array<FaceSlot, 2>& faceSlots() {
    static std::array<FaceSlot, 2> slots;
    return slots;
}
} // namespace

std::string Font::matchFaceFile(FontFace face) {
    // A configuration of our own, read afresh: a lookup happens once per face, and nothing of
    // fontconfig stays alive after it.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    std::string file;
    if (FcPattern* pattern =
            FcNameParse(reinterpret_cast<const FcChar8*>(kFacePattern[static_cast<int>(face)]))) {
        // FcFontMatch expects both substitutions first: the configuration's rules, then defaults
        // for what the pattern leaves open. It looks for the closest font, so the file may belong
        // to another family.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (result == FcResultMatch && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

void Font::setFaceFile(FontFace face, std::string path) {
    auto& slot = faceSlots()[static_cast<size_t>(face)];
    slot.file = std::move(path);
    // Destroys the loaded font, so references get() gave out for this face end here; the next
    // get() searches again.
    slot.font.reset();
}

Font& Font::get(FontFace face) {
    auto& slot = faceSlots()[static_cast<size_t>(face)];
    if (slot.font)
        return *slot.font;
    const int own = static_cast<int>(face), other = 1 - own;
    // The file asked for, fontconfig's answer for this face and then the other, then the fixed paths;
    // fontconfig is only asked when the candidates before it failed.
    const std::function<std::string()> tries[] = {
        [&] { return slot.file; },
        [&] { return matchFaceFile(face); },
        [&] { return matchFaceFile(static_cast<FontFace>(other)); },
        [&] { return std::string(kFallbackDir) + kFallbackFile[own]; },
        [&] { return std::string(kFallbackDir) + kFallbackFile[other]; },
        [&] { return std::string(kFallbackDir) + "DejaVuSansMono.ttf"; },
        [&] { return std::string(kFallbackDir) + "DejaVuSerif.ttf"; }};
    // Holds the first candidate that failed to load, so the warning can name it beside its
    // replacement; further load failures are not logged one by one.
    std::string wanted;
    for (size_t i = 0; i < std::size(tries); ++i) {
        const std::string file = tries[i]();
        if (file.empty()) {
            if (i == 1)
                ZEN_LOG_WARN("ui", "fontconfig matches no font for \"%s\"", kFacePattern[own]);
            continue;
        }
        auto loaded = load(file);
        if (loaded.ok()) {
            if (!wanted.empty())
                ZEN_LOG_WARN("ui", "font %s is missing or unreadable; using %s instead", wanted.c_str(),
                             file.c_str());
            slot.font = std::move(loaded.value());
            return *slot.font;
        }
        if (wanted.empty()) {
            wanted = file;
            ZEN_LOG_WARN("ui", "%s", loaded.error().text().c_str());
        }
    }
    ZEN_LOG_ERROR("ui", "no DejaVu font could be read; text is drawn with the built-in box face");
    slot.font = builtIn();
    return *slot.font;
}

// px is the em size. stb reports the descent as a negative number, so it is negated here. The box
// face at 20 px gives 15.2 above and 4.8 below the baseline.
FontMetrics Font::metrics(float px) const {
    if (builtIn_)
        return {kBoxAscent * px, kBoxDescent * px, 0.f};
    float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
    return {impl_->ascent * s, -impl_->descent * s, impl_->lineGap * s};
}

float Font::kerning(uint32_t a, uint32_t b, float px) const {
    if (builtIn_)
        return 0.f;
    return impl_->kernOf(a, b) * stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
}

// Uses px exactly as given, while glyph() rounds it to half pixels, so the two widths agree at
// multiples of 0.5 from 1 up. The caches fill even though the method is const, because constness
// does not reach through impl_.
float Font::advance(uint32_t cp, float px) const {
    if (builtIn_)
        return cp == '\n' ? 0.f : kBoxAdvance * px;
    return impl_->advanceOf(cp) * stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
}

// The shared corner of the four white texels, so linear filtering blends only white.
vec2 Font::whiteUv() const {
    return vec2(1.f / atlas_.width, 1.f / atlas_.height);
}

uint64_t Font::atlasResets() {
    return gAtlasResets;
}

// Starts an empty atlas of this size: 512 takes 1 MB, 4096 takes 64 MB. Clearing glyphs_ ends the
// GlyphInfo references this font gave out.
void Font::resetAtlas(int size) {
    ++gAtlasResets;
    atlas_.width = atlas_.height = size;
    atlas_.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < 2; ++y) // the white texel block in the bottom-left corner
        for (int x = 0; x < 2; ++x)
            std::fill_n(&atlas_.rgba[(static_cast<size_t>(y) * size + x) * 4], 4, uint8_t{255});
    ++atlas_.version;
    glyphs_.clear();
    // The first shelf starts beside the white block and is at least as tall, so no glyph
    // overwrites it.
    shelfX_ = 2 + kPad;
    shelfY_ = 0;
    shelfH_ = 2 + kPad;
}

// Shelf packing: glyphs go left to right, and a new shelf starts above the tallest glyph of the
// last one. In a fresh atlas a 9 by 13 glyph lands at (3, 0), leaving shelfX_ at 13 and shelfH_ at
// 14. On failure x and y keep their values.
bool Font::place(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPad > atlas_.width) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > atlas_.height || w + kPad > atlas_.width)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

// The returned reference stays valid while other glyphs are added, but a later call that restarts
// the atlas ends it. Sizes round to half pixels and never go below 1.
const GlyphInfo& Font::glyph(uint32_t cp, float px) {
    px = std::max(1.f, std::lround(px * 2.f) * 0.5f);
    uint64_t key = glyphKey(cp, px);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;

    GlyphInfo g;
    g.advance = advance(cp, px);
    int w = 0, h = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<unsigned char> bitmap;
    int cpi = static_cast<int>(cp);
    if (builtIn_) {
        if (cp > ' ' && cp != 0xA0) { // a hollow box with a one-pixel frame
            w = std::max(3, static_cast<int>(kBoxAdvance * px * 0.8f));
            h = std::max(3, static_cast<int>(kBoxAscent * px * 0.9f));
            bitmap.assign(static_cast<size_t>(w) * h, 0);
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    if (xx == 0 || yy == 0 || xx == w - 1 || yy == h - 1)
                        bitmap[static_cast<size_t>(yy) * w + xx] = 255;
            x0 = static_cast<int>(kBoxAdvance * px * 0.1f);
            y0 = -h;
            y1 = 0;
        }
    } else {
        if (stbtt_FindGlyphIndex(&impl_->info, cpi) == 0)
            cpi = stbtt_FindGlyphIndex(&impl_->info, 0xFFFD) ? 0xFFFD : '?';
        float s = stbtt_ScaleForMappingEmToPixels(&impl_->info, px);
        stbtt_GetCodepointBitmapBox(&impl_->info, cpi, s, s, &x0, &y0, &x1, &y1);
        w = x1 - x0;
        h = y1 - y0;
        if (w > 0 && h > 0) {
            bitmap.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), w, h, w, s, s, cpi);
        }
    }
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (!place(w, h, ax, ay)) {
            // Full: start a larger atlas; glyphs bake again as they are asked for.
            resetAtlas(std::min(atlas_.width * 2, kMaxAtlasSize));
            // At the largest size the restart keeps 4096 and only empties the atlas. A glyph that
            // still finds no room is cached with its advance alone, so the text keeps its spacing.
            if (!place(w, h, ax, ay)) {
                ZEN_LOG_WARN("ui", "glyph U+%04X at %.0f px does not fit the atlas", cp, px);
                return glyphs_[key] = g;
            }
        }
        // stb writes rows top-down; the atlas keeps row 0 at the bottom.
        for (int yy = 0; yy < h; ++yy) {
            uint8_t* row = &atlas_.rgba[(static_cast<size_t>(ay + h - 1 - yy) * atlas_.width + ax) * 4];
            for (int xx = 0; xx < w; ++xx) {
                row[xx * 4 + 0] = row[xx * 4 + 1] = row[xx * 4 + 2] = 255;
                row[xx * 4 + 3] = bitmap[static_cast<size_t>(yy) * w + xx];
            }
        }
        ++atlas_.version;
        // stb's box counts downwards from the baseline: with y0 = -13 and y1 = 3 the bitmap is 16
        // high and its bottom sits at -3.
        g.offset = vec2(static_cast<float>(x0), static_cast<float>(-y1));
        g.size = vec2(static_cast<float>(w), static_cast<float>(h));
        // Read after placing, since a restart may have changed the atlas size.
        float iw = 1.f / atlas_.width, ih = 1.f / atlas_.height;
        g.uv = vec4(ax * iw, ay * ih, (ax + w) * iw, (ay + h) * ih);
    }
    return glyphs_[key] = g;
}

std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 for a byte that
        // cannot lead. E2 82 AC has n = 2 and builds up 0x02, 0x82, 0x20AC.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = n >= 0;
        for (int k = 1; ok && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000}; // shorter forms are overlong
        // ok is tested first, so n = -1 never indexes the table. An error skips one byte only, so
        // C0 80, an overlong zero, reads as two U+FFFD.
        if (!ok || cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += n + 1;
        }
    }
    return out;
}

// Picks the shortest form for the value: U+00E9 becomes C3 A9. The code point is not checked, so
// it must be at most 0x10FFFF and no surrogate for decodeUtf8() to read it back.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace zen
