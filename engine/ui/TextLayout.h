#pragma once
#include "engine/render/TextAnchor.h"
#include "engine/ui/Rect.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace furrow {

// Glyph sizes of a font at a given pixel size.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t codepoint, float size) const = 0;
    virtual float LineHeight(float size) const = 0;
};

struct TextSettings {
    float fontSize = 14;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// A line as byte offsets into the UTF-8 text, without its break.
struct TextLine {
    std::size_t begin = 0, end = 0;
    float width = 0;
    // Where the line starts, y up, relative to the rectangle's frame.
    float x = 0, baselineTop = 0;
};

struct TextBlock {
    float size = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
};

// Breaks and places text in a rectangle; pure, so that best fit and
// alignment work and are tested without a font atlas or GL.
class TextLayout {
public:
    static TextBlock Lay(std::string_view utf8, const GlyphMetrics& metrics, Rect rect,
                         const TextSettings& s);
    // One code point from UTF-8 at offset i (advanced); U+FFFD for bad bytes.
    static char32_t Decode(std::string_view utf8, std::size_t& i);
};

} // namespace furrow
