/*
 * Checks text from bytes to geometry: UTF-8 decoding, the glyphs of the default font, and the mesh
 * that TextMesh builds from them. The layout tests change one field at a time and ask textMesh()
 * again, so they also rely on it following such changes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Font, DecodesUtf8) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // The last two cases are malformed. A lead byte at the end of the text becomes one replacement
    // character; in E2 28 A1 the lead byte and the stray A1 are each replaced, while the valid 28,
    // an opening bracket, survives.
    const Case cases[] = {
        {"abc", U"abc"},
        {"Свинья", U"Свинья"},
        {"don\xE2\x80\x99t", U"don\u2019t"},
        {"\xF0\x9F\x9A\x9C", U"\U0001F69C"},
        {"a\xC3", U"a\uFFFD"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(Font, DefaultFontHasLatinCyrillicAndTheApostrophe) {
    const Font& f = Font::Default();
    // Stops here without a font, since the glyph pointer below is dereferenced.
    ASSERT_TRUE(f.loaded()) << "needs fonts-dejavu-core";
    for (char32_t c : std::u32string(U"AZaz09éßŁЖжЁёЯя\u2019\u201C\u2014€№"))
        EXPECT_TRUE(f.HasGlyph(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(f.HasGlyph(U'\U0001F69C'));
    const Font::Glyph* g = f.Find(U'Ж');
    EXPECT_GT(g->advance, 0);
    EXPECT_GT(g->x1, g->x0);
    EXPECT_GT(g->u1, g->u0);
}

class Text : public ::testing::Test {
protected:
    TextMesh& Make(const std::string& s) {
        auto& t = world.CreateObject("label").AddComponent<TextMesh>();
        t.text = s;
        return t;
    }
    World world;
};

TEST_F(Text, AnchorPlacesTheBlockAroundTheOrigin) {
    TextMesh& t = Make("Hello");
    struct Case {
        TextAnchor anchor;
        int xSide, ySide; // where the block lies: -1 left/below, 0 around, 1 right/above
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 1, -1},  {TextAnchor::MiddleCenter, 0, 0},
                          {TextAnchor::LowerRight, -1, 1}, {TextAnchor::UpperCenter, 0, -1},
                          {TextAnchor::MiddleLeft, 1, 0},  {TextAnchor::LowerLeft, 1, 1}};
    for (const Case& c : cases) {
        t.anchor = c.anchor;
        Mesh& m = t.textMesh();
        Vector3 lo = m.boundsMin(), hi = m.boundsMax();
        // Bounds from 0 to 2 give 1, from -2 to 0 give -1, and from -1 to 1 give 0. The slack of
        // 0.05 allows for glyphs that reach slightly past the origin.
        auto side = [](float a, float b) {
            return a > -0.05f && b > 0.1f ? 1 : b < 0.05f && a < -0.1f ? -1 : 0;
        };
        EXPECT_EQ(side(lo.x, hi.x), c.xSide) << static_cast<int>(c.anchor);
        EXPECT_EQ(side(lo.y, hi.y), c.ySide) << static_cast<int>(c.anchor);
    }
}

TEST_F(Text, SizeScalesAndLinesStackDownwards) {
    TextMesh& t = Make("Ферма");
    // With the left edge at the origin, the largest x is the width of the text.
    t.anchor = TextAnchor::UpperLeft;
    float one = t.textMesh().boundsMax().x;
    EXPECT_GT(one, 0);
    t.characterSize = 2;
    EXPECT_NEAR(t.textMesh().boundsMax().x, 2 * one, 1e-3f);
    t.characterSize = 1;
    float oneLineBottom = t.textMesh().boundsMin().y;
    t.text = "Ферма\nFarm";
    // The second line must push the bottom down by at least 0.8 at character size 1.
    EXPECT_LT(t.textMesh().boundsMin().y, oneLineBottom - 0.8f);
    // Five letters on the first line, four on the second: two triangles each.
    EXPECT_EQ(t.textMesh().triangles().size(), (5u + 4u) * 6);
}

} // namespace
} // namespace furrow::testing
