#pragma once
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace furrow {

// A bitmap font baked from a TrueType file into a one-channel atlas:
// Latin with its accented letters, Cyrillic, and the common punctuation
// (curly quotes and apostrophes, dashes, the euro and numero signs).
class Font {
public:
    struct Glyph {
        // Quad corners relative to the pen on the baseline, in pixels (y up).
        float x0, y0, x1, y1;
        // Atlas uv of those corners.
        float u0, v0, u1, v1;
        float advance;
    };

    // DejaVu Sans from assets/fonts, else from the system's fonts-dejavu-core.
    static Font& Default();
    // Fails (nullptr, error) when the file cannot be read or parsed.
    static std::unique_ptr<Font> FromFile(const std::string& path, float pixelHeight,
                                          std::string* error = nullptr);

    const Glyph* Find(char32_t c) const;
    bool HasGlyph(char32_t c) const { return Find(c) != nullptr; }
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    bool loaded() const { return !glyphs_.empty(); }

    // Code points of UTF-8 text; a broken sequence reads as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    float pixelHeight_ = 0, ascent_ = 0, lineHeight_ = 0;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace furrow
