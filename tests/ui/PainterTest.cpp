/*
 * Checks the painter by the vertices it leaves in an ImGui draw list, so no window or GPU is
 * needed. SetUp opens an ImGui frame that lasts for the whole test, and each Paint empties the
 * background list, paints the world into it and returns the bounds of the result. ImGui's y runs
 * down from the top, so expected boxes are flipped against the layout's upward y. The last test
 * uses a font atlas of its own, without the fixture.
 */
#include "UiScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <limits>

namespace furrow::testing {
namespace {

// The painter's output checked in the draw list itself: ImGui runs without
// GL here, with the font atlas built on the CPU.
class PainterTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing a settings file, which would tie the tests to the
        // working directory.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60;
        std::string error;
        font = UiFonts::Add(*io.Fonts, UiFonts::kDefaultFile, UiFonts::kUiSize, error);
        ASSERT_NE(font, nullptr) << error;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels is what builds the atlas, which NewFrame needs. The pixels
        // themselves are not used, and the texture id only has to be something other than null.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(1));
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
        UiScene::TearDown();
    }
    struct Box {
        float minX, minY, maxX, maxY;
        int vertices;
    };
    // Paints the world and returns the bounds of what it drew.
    Box Paint(Vector2 screen = {1280, 720}, Vector2 pixelsPerPoint = {1, 1}) {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        // Lets a test paint several times in one ImGui frame without counting the vertices of
        // earlier calls. The reset also empties the texture stack, so the font texture is pushed
        // again as the base.
        list._ResetForNewFrame();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        // Stands in for the texture loader: it notes each sprite asked for and returns a marker
        // that can be found in the draw commands. The notes add up over all Paint calls of a test.
        UiPainter painter(*font, [this](const std::string& sprite) -> void* {
            requested.push_back(sprite);
            return reinterpret_cast<void*>(42);
        });
        painter.Paint(world, list, screen, pixelsPerPoint);
        // The bounds start inside out, so with nothing drawn min stays above max and only the
        // vertex count means anything.
        Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -1e9f, -1e9f,
              list.VtxBuffer.Size};
        for (const ImDrawVert& v : list.VtxBuffer) {
            b.minX = std::min(b.minX, v.pos.x);
            b.minY = std::min(b.minY, v.pos.y);
            b.maxX = std::max(b.maxX, v.pos.x);
            b.maxY = std::max(b.maxY, v.pos.y);
        }
        return b;
    }
    static void ExpectBox(const Box& b, float minX, float minY, float maxX, float maxY) {
        EXPECT_NEAR(b.minX, minX, 1e-2f);
        EXPECT_NEAR(b.minY, minY, 1e-2f);
        EXPECT_NEAR(b.maxX, maxX, 1e-2f);
        EXPECT_NEAR(b.maxY, maxY, 1e-2f);
    }

    ImFont* font = nullptr;
    std::vector<std::string> requested;
};

TEST_F(PainterTest, ImagesLandWhereTheLayoutPutsThem) {
    // 200x80 with its centre 100 right of and 50 above the screen's centre.
    GameObject& go = Element("Panel", {100, 50}, {200, 80});
    go.GetComponent<Image>()->color = Color{1, 0, 0, 0.5f};
    // The centre is at (740, 410) counted upwards, which is y 310 from the top; half of 200x80
    // around it gives 640..840 and 270..350.
    ExpectBox(Paint(), 640, 270, 840, 350);
    EXPECT_EQ(ImGui::GetBackgroundDrawList()->VtxBuffer[0].col, IM_COL32(255, 0, 0, 128));
    EXPECT_TRUE(requested.empty()) << "no sprite, no texture";

    // The layout's screen size and the size given to Paint are changed together. The scale of 2
    // doubles each edge, and two pixels a point halve them again.
    Canvas::SetScreenSize({2560, 1440});
    ExpectBox(Paint({2560, 1440}), 1280, 540, 1680, 700);
    // A high-density window: ImGui counts in points, two pixels each.
    ExpectBox(Paint({2560, 1440}, {2, 2}), 640, 270, 840, 350);

    Canvas::SetScreenSize({1280, 720});
    // The turn swaps the sides: 80 wide and 200 high around the same centre (740, 310).
    go.GetComponent<RectTransform>()->SetRotation(90);
    ExpectBox(Paint(), 700, 210, 780, 410);
}

TEST_F(PainterTest, SpritesAreDrawnWithTheirTexture) {
    Element("Coin", {0, 0}, {64, 64}).GetComponent<Image>()->sprite = "coin";
    Paint();
    EXPECT_EQ(requested, (std::vector<std::string>{"coin"}));
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    bool textured = std::any_of(list.CmdBuffer.begin(), list.CmdBuffer.end(), [](const ImDrawCmd& c) {
        // ImGui can leave commands without any elements in the list, so a matching texture alone
        // would not show that the sprite was drawn.
        return c.ElemCount > 0 && c.TextureId == reinterpret_cast<ImTextureID>(42);
    });
    EXPECT_TRUE(textured);
}

TEST_F(PainterTest, HiddenThingsAreNotDrawn) {
    // Three separate ways to be invisible: an inactive object, a disabled graphic and a fully
    // transparent colour. The total must be zero, so any one of them drawing would fail the test.
    GameObject& a = Element("Off", {0, 0}, {50, 50});
    a.SetActive(false);
    Element("Disabled", {0, 0}, {50, 50}).GetComponent<Image>()->SetEnabled(false);
    Element("Clear", {0, 0}, {50, 50}).GetComponent<Image>()->color = Color::clear();
    EXPECT_EQ(Paint().vertices, 0);
}

TEST_F(PainterTest, TextIsCentredInItsRectangle) {
    // Made without an Image, so the measured bounds come from the glyphs alone.
    GameObject& go = Element("Message", canvas->transform(), {-200, 100}, {600, 200}, {}, false);
    auto& text = go.AddComponent<Text>();
    text.text = "Ферма готова — it’s done";
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;
    Box b = Paint();
    // The text has 20 characters besides spaces, about 80 vertices; the limit of 60 leaves some
    // room while still noticing a missing script.
    ASSERT_GT(b.vertices, 4 * 15) << "a quad a glyph";
    // The rectangle spans x 140..740 and y 160..360 on screen.
    EXPECT_GT(b.minX, 140);
    EXPECT_LT(b.maxX, 740);
    // Glyph shapes don't fill their line box evenly, hence the 6 pixels of tolerance. A height
    // under 40 at size 30 also shows that the text stayed on one line.
    EXPECT_NEAR((b.minX + b.maxX) / 2, 440, 6);
    EXPECT_NEAR((b.minY + b.maxY) / 2, 260, 6);
    EXPECT_LT(b.maxY - b.minY, 40);
}

TEST(UiFonts, CoverLatinCyrillicAndTheApostrophe) {
    ImFontAtlas atlas;
    std::string error;
    ImFont* font = UiFonts::Add(atlas, UiFonts::kDefaultFile, 20, error);
    ASSERT_NE(font, nullptr) << error;
    ASSERT_TRUE(atlas.Build());
    for (ImWchar c : {ImWchar('A'), ImWchar(0x00e9), ImWchar(0x0416), ImWchar(0x044f), ImWchar(0x2019),
                      ImWchar(0x2014), ImWchar(0x20bd)})
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;

    // A missing file must come back as null with the path in the message, and not stop the
    // program.
    EXPECT_EQ(UiFonts::Add(atlas, "/no/such/font.ttf", 20, error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

} // namespace
} // namespace furrow::testing
