/*
 * Breaks UTF-8 text into lines, measures them and places them in a rectangle whose y axis points
 * up. Lay settles the font size first, with bestFit by laying the text out at trial sizes, and
 * then aligns the resulting lines. Lines are byte ranges into the caller's text, not copies, so
 * they mean something only together with that same text. All walking over characters goes through
 * Decode, which moves the index itself.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace furrow {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Decode advances i, so the loop has no step of its own. Both begin and end must lie on character
// boundaries.
float Measure(std::string_view text, std::size_t begin, std::size_t end, const GlyphMetrics& m, float size) {
    float w = 0;
    for (std::size_t i = begin; i < end;)
        w += m.Advance(TextLayout::Decode(text, i), size);
    return w;
}

// Greedy breaking: at '\n', and with a width limit between words, or inside
// a word that is wider than the whole line.
std::vector<TextLine> Break(std::string_view text, const GlyphMetrics& m, float size, float width,
                            bool wrap) {
    std::vector<TextLine> lines;
    std::size_t lineStart = 0;
    float lineWidth = 0;
    // The last run of spaces on this line: where it starts and ends, and the
    // line's width at its end.
    std::size_t spaceStart = 0, spaceEnd = 0;
    float widthAtSpaceEnd = 0;
    bool inSpace = false;
    auto emit = [&](std::size_t end) { lines.push_back({lineStart, end}); };

    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        char32_t c = TextLayout::Decode(text, i);
        if (c == '\n') {
            emit(at);
            lineStart = i;
            lineWidth = 0;
            // Zero marks that this line has no space to break at yet.
            spaceEnd = 0;
            inSpace = false;
            continue;
        }
        float adv = m.Advance(c, size);
        // Spaces never cause a break and may hang over the edge. Requiring a character already on
        // the line gives every line at least one, however narrow the rectangle.
        if (wrap && !IsSpace(c) && at > lineStart && lineWidth + adv > width) {
            if (spaceEnd > lineStart) {
                emit(spaceStart);
                lineStart = spaceEnd;
                // What follows the space moves to the new line with its width. With glyphs 10 wide
                // and a limit of 60, "one two" overflows at the last letter: the line ends after
                // "one", and 60 - 40 leaves 20 for the "tw" already passed.
                lineWidth -= widthAtSpaceEnd;
            } else {
                emit(at);
                lineStart = at;
                lineWidth = 0;
            }
            spaceEnd = 0;
        }
        lineWidth += adv;
        if (IsSpace(c)) {
            if (!inSpace) spaceStart = at;
            spaceEnd = i;
            widthAtSpaceEnd = lineWidth;
        }
        inSpace = IsSpace(c);
    }
    // Runs for empty text and after a final '\n' too, so there is at least one line.
    emit(text.size());
    // Trailing spaces take no room when aligning.
    for (TextLine& l : lines) {
        // Testing single bytes works because no byte of a multi-byte UTF-8 character equals a
        // space or tab.
        while (l.end > l.begin && IsSpace(static_cast<unsigned char>(text[l.end - 1])))
            --l.end;
        l.width = Measure(text, l.begin, l.end, m, size);
    }
    return lines;
}

bool Fits(const std::vector<TextLine>& lines, float lineHeight, Rect rect) {
    float widest = 0;
    for (const TextLine& l : lines)
        widest = std::max(widest, l.width);
    // The small tolerance keeps rounding from rejecting text that fills the rectangle exactly.
    return static_cast<float>(lines.size()) * lineHeight <= rect.height + 1e-3f &&
           widest <= rect.width + 1e-3f;
}

} // namespace

// Reads the character at i, which must be inside the text, and moves i past it. Malformed input
// gives U+FFFD but still uses up at least one byte, so callers' loops end. A byte that breaks off
// a sequence is not consumed and is decoded next on its own.
char32_t TextLayout::Decode(std::string_view s, std::size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : 0;
    if (extra == 0) return 0xfffd; // a stray continuation byte or no lead byte at all
    // The mask keeps the lead byte's payload bits. For 0xc3 0xa9, extra is 1, the lead leaves 3,
    // and adding the low six bits 0x29 gives 0xe9.
    char32_t c = b & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) return 0xfffd;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return c;
}

TextBlock TextLayout::Lay(std::string_view text, const GlyphMetrics& m, Rect rect, const TextSettings& s) {
    auto lay = [&](float size) {
        TextBlock b;
        b.size = size;
        b.lineHeight = m.LineHeight(size) * s.lineSpacing;
        b.lines = Break(text, m, size, rect.width, s.wrap);
        return b;
    };
    TextBlock block;
    if (s.bestFit && s.maxSize >= s.minSize) {
        // The largest size that fits; the smallest when none does.
        int lo = s.minSize, hi = s.maxSize;
        while (lo < hi) {
            // Rounds up so that lo = mid makes progress: with 10 and 11 left, rounding down would
            // try 10 forever. The search takes it that when one size does not fit, no larger one
            // does.
            int mid = (lo + hi + 1) / 2;
            TextBlock b = lay(static_cast<float>(mid));
            if (Fits(b.lines, b.lineHeight, rect))
                lo = mid;
            else
                hi = mid - 1;
        }
        block = lay(static_cast<float>(lo));
    } else {
        block = lay(s.fontSize);
    }

    // Relies on TextAnchor listing three columns for each row from the top: MiddleRight is 5, so
    // column 2 and row 1.
    int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float height = static_cast<float>(block.lines.size()) * block.lineHeight;
    // The upper edge of the whole block. In a rectangle from y 0 to 100, a block 40 high starts at
    // 100, 70 or 40 for the upper, middle and lower rows, and may stick out when it is taller than
    // the rectangle.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + height) / 2
                           : rect.y + height;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& l = block.lines[i];
        l.baselineTop = top - static_cast<float>(i) * block.lineHeight;
        l.x = column == 0   ? rect.x
              : column == 1 ? rect.x + (rect.width - l.width) / 2
                            : rect.x + rect.width - l.width;
    }
    return block;
}

} // namespace furrow
