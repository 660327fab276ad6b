/*
 * Checks how text is broken into lines, fitted to a rectangle and aligned, with simple metrics
 * that let the expected numbers be worked out by hand. Lay takes the text, metrics, rectangle and
 * settings, and returns lines that are byte ranges into the text, each with a width and a
 * position. The Lines helper turns those ranges back into strings for comparison.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace furrow::testing {
namespace {

// Every glyph is half the size wide, lines are the size tall.
class Monospace : public GlyphMetrics {
public:
    float Advance(char32_t, float size) const override { return size / 2; }
    float LineHeight(float size) const override { return size; }
};

// The ranges are byte offsets, so the text passed here must be the same one that was laid out.
std::vector<std::string> Lines(std::string_view text, const TextBlock& b) {
    std::vector<std::string> out;
    for (const TextLine& l : b.lines)
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWords) {
    // A width of 70 holds 7 glyphs, so "harvest" just fits: a line may be exactly as wide as the
    // rectangle. At 60 it is cut after 6, and the left-over "t" shares the next line with "the".
    // Spaces at a break belong to neither line, and empty text still gives one empty line.
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"harvest the field", 1000, true, {"harvest the field"}},
        {"harvest the field", 70, true, {"harvest", "the", "field"}},
        {"harvest the field", 110, true, {"harvest the", "field"}},
        {"harvest  the   field", 70, true, {"harvest", "the", "field"}},
        {"harvest the field", 60, true, {"harves", "t the", "field"}},
        {"one\ntwo\n\nfour", 1000, true, {"one", "two", "", "four"}},
        {"combine", 30, true, {"com", "bin", "e"}},
        {"harvest the field", 60, false, {"harvest the field"}},
        {"", 100, true, {""}},
    };
    Monospace m;
    TextSettings s;
    s.fontSize = 20; // 10 units a glyph
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" in " << c.width);
        s.wrap = c.wrap;
        TextBlock b = TextLayout::Lay(c.text, m, Rect{0, 0, c.width, 500}, s);
        EXPECT_EQ(Lines(c.text, b), c.lines);
        // The width covers only the glyphs within the range, without the dropped spaces. Counting
        // bytes as glyphs works here because these texts are plain ASCII.
        for (const TextLine& l : b.lines)
            EXPECT_EQ(l.width, 10.0f * static_cast<float>(l.end - l.begin));
    }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    // "Level complete" is 14 glyphs of size / 2; its longest word has 8.
    struct Case {
        // At size 40 a glyph is 20 wide, so 14 need 280 and "complete" needs 160: one line in 400,
        // two in 200. In 200x30 a single line allows at most 200 / 7 = 28.57, which gives 28. In
        // 30x20 size 10 holds 6 glyphs a line, so the text becomes "Level", "comple" and "te",
        // which is 30 high and runs over.
        Rect rect;
        float size;
        std::size_t lines;
    } cases[] = {
        {{0, 0, 400, 100}, 40, 1},
        {{0, 0, 200, 100}, 40, 2}, // too wide for one line at 40, but two fit
        {{0, 0, 200, 30}, 28, 1},  // two lines would need to be 15 or less
        {{0, 0, 30, 20}, 10, 3},   // nothing fits: the smallest size
    };
    Monospace m;
    TextSettings s;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect.width << "x" << c.rect.height);
        TextBlock b = TextLayout::Lay("Level complete", m, c.rect, s);
        EXPECT_EQ(b.size, c.size);
        EXPECT_EQ(b.lines.size(), c.lines);
    }
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
    Monospace m;
    TextSettings s;
    s.fontSize = 20;
    s.wrap = false;
    // Y points up, so the top edge is -50 + 100 = 50 and the right edge is 100. The block is 40
    // high: centred it starts at 20, and at the bottom at -50 + 40 = -10. Each line is aligned by
    // its own width, so at the right "Gold" starts at 60 and "XP" at 80.
    const Rect r{-100, -50, 200, 100};
    struct Case {
        TextAnchor anchor;
        float x0, top0, x1;
    } cases[] = {
        {TextAnchor::UpperLeft, -100, 50, -100},
        {TextAnchor::MiddleCenter, -20, 20, -10},
        {TextAnchor::LowerRight, 60, -10, 80},
    };
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextBlock b = TextLayout::Lay("Gold\nXP", m, r, s); // 40 and 20 wide, two 20-high lines
        ASSERT_EQ(b.lines.size(), 2u);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_FLOAT_EQ(b.lines[0].x, c.x0);
        EXPECT_FLOAT_EQ(b.lines[0].baselineTop, c.top0);
        EXPECT_FLOAT_EQ(b.lines[1].x, c.x1);
        EXPECT_FLOAT_EQ(b.lines[1].baselineTop, c.top0 - 20);
    }
}

TEST(TextLayout, DecodesUtf8) {
    const std::string text = "Ж’a\xff\xe2\x82";
    std::vector<char32_t> cps;
    // Decode moves i forward itself, and must do so on bad bytes too, or this loop would not end.
    for (std::size_t i = 0; i < text.size();)
        cps.push_back(TextLayout::Decode(text, i));
    // The lone 0xff gives one replacement character, and the cut-off three-byte sequence at the
    // end gives one for both its bytes.
    EXPECT_EQ(cps, (std::vector<char32_t>{0x0416, 0x2019, 'a', 0xfffd, 0xfffd}));

    Monospace m;
    TextSettings s;
    s.fontSize = 20;
    // A width of 65 holds 6 glyphs. The second word has 6 letters in 12 bytes, so measuring bytes
    // would make it 120 wide and split it.
    TextBlock b = TextLayout::Lay("Поле готово", m, Rect{0, 0, 65, 100}, s);
    EXPECT_EQ(Lines("Поле готово", b), (std::vector<std::string>{"Поле", "готово"}))
        << "breaks by characters, not bytes";
    EXPECT_FLOAT_EQ(b.lines[1].width, 60);
}

} // namespace
} // namespace furrow::testing
