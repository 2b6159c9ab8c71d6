// Font: a TrueType face (stb_truetype) with a glyph atlas baked on demand at the pixel sizes asked
// for, so text is drawn 1:1 and stays crisp. The atlas is a Texture2DData the renderer uploads.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen {

enum class FontFace { Regular, Bold };

struct GlyphInfo {
    float advance = 0.f; // pixels
    vec2 offset{0.f};    // bitmap bottom-left relative to the pen on the baseline, y up
    vec2 size{0.f};      // bitmap size in pixels (0 for blanks)
    vec4 uv{0.f};        // u0, v0, u1, v1 in the atlas
};

struct FontMetrics {
    float ascent = 0.f;  // above the baseline, pixels
    float descent = 0.f; // below the baseline, positive
    float lineGap = 0.f;
    [[nodiscard]] float lineHeight() const { return ascent + descent + lineGap; }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a .ttf file; the error names the file and what was wrong with it.
    [[nodiscard]] static Result<std::unique_ptr<Font>> load(const std::string& path);
    // A face that draws boxes of plain colour: text keeps its layout when no font file exists.
    [[nodiscard]] static std::unique_ptr<Font> builtIn();

    // The shared faces (DejaVu Sans and Sans Bold, found through fontconfig); a missing file is
    // logged once and another DejaVu face, or the built-in one, stands in.
    [[nodiscard]] static Font& get(FontFace face);
    // Where get() looks first for each face (empty: ask fontconfig); resets the shared faces (tools
    // and tests).
    static void setFaceFile(FontFace face, std::string path);
    // The file fontconfig matches for the face ("DejaVu Sans", "DejaVu Sans:bold"), empty when it
    // matches none.
    [[nodiscard]] static std::string matchFaceFile(FontFace face);

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool isBuiltIn() const { return builtIn_; }
    [[nodiscard]] FontMetrics metrics(float pixelSize) const;
    [[nodiscard]] float kerning(uint32_t a, uint32_t b, float pixelSize) const;
    // Bakes the glyph into the atlas at this size the first time it is asked for.
    [[nodiscard]] const GlyphInfo& glyph(uint32_t codepoint, float pixelSize);
    // Only the advance, without baking (for measuring).
    [[nodiscard]] float advance(uint32_t codepoint, float pixelSize) const;
    [[nodiscard]] const Texture2DData& atlas() const { return atlas_; }
    // A white texel: plain-colour shapes can share the glyphs' texture and batch with text.
    [[nodiscard]] vec2 whiteUv() const;
    // Counts every atlas that started over (grew) in any font: glyph UVs handed out before are void.
    [[nodiscard]] static uint64_t atlasResets();

private:
    struct Impl;
    Font();
    [[nodiscard]] bool place(int w, int h, int& x, int& y);
    void resetAtlas(int size);

    std::unique_ptr<Impl> impl_;
    std::string path_;
    bool builtIn_ = false;
    Texture2DData atlas_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on at the next byte.
[[nodiscard]] std::vector<uint32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, uint32_t codepoint);

} // namespace zen
