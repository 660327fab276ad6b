/*
 * Rasterises fixed character ranges of a TrueType file into one alpha texture and records a quad,
 * texture coordinates and advance for each character the font has. FromFile does all of this up
 * front; Find then only looks characters up and returns null for those left out. DecodeUtf8 turns
 * text into the code points that Find takes. Default loads a shared font on first use, trying a
 * short list of places in order.
 */
#include "engine/render/Font.h"

#include "engine/core/Assets.h"
#include "engine/data/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace furrow {

namespace {
struct Range {
    char32_t first, last;
};
constexpr Range kRanges[] = {
    {0x20, 0x7e},     // ASCII
    {0xa0, 0x17f},    // Latin-1 and Latin Extended-A
    {0x400, 0x45f},   // Cyrillic
    {0x2010, 0x2026}, // dashes, quotes, apostrophes, ellipsis
    {0x20ac, 0x20ac}, // euro
    {0x2116, 0x2116}, // numero
};
constexpr int kAtlas = 1024;
} // namespace

Font& Font::Default() {
    static std::unique_ptr<Font> font = [] {
        const std::filesystem::path candidates[] = {Assets::Root() / "fonts" / "DejaVuSans.ttf",
                                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        std::string error;
        for (const auto& p : candidates)
            if (std::filesystem::exists(p))
                if (auto f = FromFile(p.string(), 48, &error)) return f;
        Log::Error("no font for 3D text: install fonts-dejavu-core (" + error + ")");
        // Callers get a reference, so a failed load still has to yield an object; being static, it
        // is kept and later calls do not retry.
        return std::make_unique<Font>();
    }();
    return *font;
}

// Returns null and fills error, if given, when the file cannot be read or packing cannot start; a
// full atlas only logs a warning.
std::unique_ptr<Font> Font::FromFile(const std::string& path, float pixelHeight, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        if (error) *error = "cannot read font " + path;
        return nullptr;
    }
    std::vector<unsigned char> pixels(kAtlas * kAtlas);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; 2 pixels of padding keep filtering from picking up
    // neighbouring glyphs.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlas, kAtlas, 0, 2, nullptr)) {
        if (error) *error = "cannot start packing " + path;
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    auto font = std::make_unique<Font>();
    font->pixelHeight_ = pixelHeight;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = ascent * scale;
    // descent is negative below the baseline, so subtracting it adds to the height.
    font->lineHeight_ = (ascent - descent + gap) * scale;
    for (const Range& r : kRanges) {
        const int count = static_cast<int>(r.last - r.first + 1);
        std::vector<stbtt_packedchar> chars(count);
        if (!stbtt_PackFontRange(&pack, ttf.data(), 0, pixelHeight, static_cast<int>(r.first), count,
                                 chars.data()))
            Log::Warning("font atlas full: some glyphs of " + path + " are missing");
        for (int i = 0; i < count; ++i) {
            const char32_t cp = r.first + static_cast<char32_t>(i);
            // Index 0 means the font lacks the character; skipping it lets Find return null.
            if (!stbtt_FindGlyphIndex(&info, static_cast<int>(cp))) continue;
            // Packed offsets grow downwards from the baseline, so y is negated and yoff2, the
            // lower edge, comes first. Atlas row 256 becomes v = 0.75.
            const stbtt_packedchar& c = chars[i];
            // The atlas is uploaded bottom row first, so v runs upwards.
            font->glyphs_[cp] = {c.xoff,
                                 -c.yoff2,
                                 c.xoff2,
                                 -c.yoff,
                                 c.x0 / static_cast<float>(kAtlas),
                                 1 - c.y1 / static_cast<float>(kAtlas),
                                 c.x1 / static_cast<float>(kAtlas),
                                 1 - c.y0 / static_cast<float>(kAtlas),
                                 c.xadvance};
        }
    }
    stbtt_PackEnd(&pack);
    // Flip rows: textures start at the bottom.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < kAtlas; ++y)
        std::copy_n(&pixels[(kAtlas - 1 - y) * kAtlas], kAtlas, &flipped[y * kAtlas]);
    font->atlas_ = std::make_shared<Texture>(kAtlas, kAtlas, TextureFormat::Alpha8);
    font->atlas_->name = "FontAtlas";
    font->atlas_->LoadRawTextureData(flipped.data(), flipped.size());
    return font;
}

const Font::Glyph* Font::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xe2 starts with 1110, so 3. A stray
        // continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: E2 82 AC gives 2, then 0x82, then 0x20ac, the
        // euro sign.
        char32_t cp = len == 1 ? c : c & (0x7f >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Skips one byte, not len, so that text after a broken sequence is kept: E2 41 42 gives
        // the replacement character, then A and B.
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

} // namespace furrow
