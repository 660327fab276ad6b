/*
 * Turns the world's UI tree into ImGui vertices. Paint rebuilds the tree and walks its elements in
 * drawing order; for each visible graphic, DrawImage or DrawText appends geometry in the element's
 * own frame. ToScreen then rewrites the positions of just those new vertices, which is how one
 * layout matrix rotates and scales pictures and text alike.
 */
#include "engine/ui/UiPainter.h"

#include "engine/core/SharedTextures.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <imgui.h>

#include <cstdint>

namespace furrow {

namespace {

// Lets TextLayout measure with an ImGui font. It keeps a reference, so the font must outlive it;
// DrawText needs it just for the Lay call.
class FontMetrics : public GlyphMetrics {
public:
    explicit FontMetrics(const ImFont& font) : font_(font) {}
    float Advance(char32_t c, float size) const override {
        // ImWchar is 16 bits wide by default, so code points past 0xffff are measured as U+FFFD
        // instead of being cut to an unrelated character.
        const ImFontGlyph* g = font_.FindGlyph(static_cast<ImWchar>(c <= 0xffff ? c : 0xfffd));
        // AdvanceX is in pixels at the font's own size. With FontSize 48, an advance of 24 drawn
        // at size 12 becomes 24 * 12 / 48 = 6.
        return g ? g->AdvanceX * size / font_.FontSize : 0;
    }
    float LineHeight(float size) const override { return size; }

private:
    const ImFont& font_;
};

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Drawing happens in the element's frame with y flipped (ImGui's y runs
// down); this maps those points to screen pixels.
struct ToScreen {
    float a, b, c, d, tx, ty, scale, height;
    Vector2 points;
    ImVec2 operator()(ImVec2 e) const {
        float lx = e.x, ly = -e.y;
        float cx = a * lx + b * ly + tx, cy = c * lx + d * ly + ty;
        // Canvas units become pixels, y turns downwards again, and pixels become ImGui points.
        // Canvas point (100, 50) with scale 2, screen height 1080 and 2 pixels per point lands at
        // (100, (1080 - 100) / 2) = (100, 490).
        return {cx * scale / points.x, (height - cy * scale) / points.y};
    }
};

// Keeps the x and y rows of the matrix and its translation column; z plays no part in a flat
// canvas.
ToScreen MappingOf(const UiPlacement& p, Vector2 screen, Vector2 pixelsPerPoint) {
    const Matrix4x4& m = p.toCanvas;
    return {m(0, 0),  m(0, 1),       m(1, 0), m(1, 1), m(0, 3), m(1, 3), p.canvas->scaleFactor(),
            screen.y, pixelsPerPoint};
}

// GL images that cameras draw start at the bottom row: flipUp shows them upright.
void DrawImage(ImDrawList& list, const Graphic& image, const Rect& r, void* texture, bool flipUp = false) {
    // Negating y swaps the edges: a rectangle with y -10 and height 30 spans -20 to 10 here, so
    // its top edge gives min.
    ImVec2 min(r.x, -(r.y + r.height)), max(r.x + r.width, -r.y);
    ImU32 col = ToImColor(image.drawColor());
    if (texture)
        list.AddImage(texture, min, max, ImVec2(0, flipUp ? 1.0f : 0.0f), ImVec2(1, flipUp ? 0.0f : 1.0f),
                      col);
    else
        list.AddRectFilled(min, max, col);
}

void* SharedTexture(const RawImage& image) {
    // ImGui takes the texture as a pointer-sized handle. An id of 0 becomes null, and DrawImage
    // then fills the rectangle with the colour alone.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(SharedTextures::Find(image.texture)));
}

void DrawText(ImDrawList& list, ImFont& font, const Text& text, const Rect& r) {
    TextSettings s;
    s.fontSize = static_cast<float>(text.fontSize);
    s.wrap = text.wrap;
    s.bestFit = text.bestFit;
    s.minSize = text.minSize;
    s.maxSize = text.maxSize;
    s.lineSpacing = text.lineSpacing;
    s.alignment = text.alignment;
    TextBlock block = TextLayout::Lay(text.text, FontMetrics(font), r, s);
    ImU32 col = ToImColor(text.drawColor());
    const char* base = text.text.data();
    // Line offsets count bytes from the start of the same string that was laid out, so base must
    // point at it unchanged.
    for (const TextLine& l : block.lines)
        list.AddText(&font, block.size, ImVec2(l.x, -l.baselineTop), col, base + l.begin, base + l.end);
}

} // namespace

void UiPainter::Paint(World& world, ImDrawList& list, Vector2 screen, Vector2 pixelsPerPoint) {
    // Elements are drawn in their own frames, far from the screen's
    // rectangle; ImGui must not cull them before they are moved.
    list.PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f), false);
    // Painted after the frame: the tree of now, which the next frame's
    // pointer shares.
    const UiTree& tree = world.Get<UiSystem>().Rebuild();
    for (const UiElement& e : tree.elements) {
        for (Graphic* g : tree.GraphicsOf(e)) {
            if (!g->enabled() || g->drawColor().a <= 0) continue;
            // Marks where this graphic's vertices begin. Those before it are already in screen
            // space, and mapping them again would displace them.
            int first = list.VtxBuffer.Size;
            const Rect& r = e.placement.rect;
            if (auto* image = ComponentCast<Image>(g))
                DrawImage(list, *image, r, image->sprite.empty() ? nullptr : textureOf_(image->sprite));
            else if (auto* raw = ComponentCast<RawImage>(g))
                DrawImage(list, *raw, r, SharedTexture(*raw), true);
            else if (auto* text = ComponentCast<Text>(g); text && !text->text.empty())
                DrawText(list, font_, *text, r);
            ToScreen map = MappingOf(e.placement, screen, pixelsPerPoint);
            for (int i = first; i < list.VtxBuffer.Size; ++i)
                list.VtxBuffer[i].pos = map(list.VtxBuffer[i].pos);
        }
    }
    list.PopClipRect();
}

} // namespace furrow
