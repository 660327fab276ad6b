/*
 * Lays out a string as one mesh of glyph quads and submits it with the default font's atlas.
 * Collect goes through textMesh, which calls Rebuild only when the text or a layout field differs
 * from the built copy. Rebuild measures the lines in font pixels, places the block by its anchor,
 * and converts to local units as it emits quads.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <vector>

namespace furrow {

Mesh& TextMesh::textMesh() {
    if (!mesh_ || builtText_ != text || builtSize_ != characterSize || builtFontSize_ != fontSize ||
        builtSpacing_ != lineSpacing || builtAnchor_ != anchor || builtAlignment_ != alignment)
        Rebuild();
    return *mesh_;
}

void TextMesh::Rebuild() {
    builtText_ = text;
    builtSize_ = characterSize;
    builtFontSize_ = fontSize;
    builtSpacing_ = lineSpacing;
    builtAnchor_ = anchor;
    builtAlignment_ = alignment;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Text";
    }
    const Font& font = Font::Default();
    MeshBuilder b;
    // An empty mesh still replaces the old one's contents, and Collect then draws nothing.
    if (!font.loaded()) {
        b.BuildInto(*mesh_);
        return;
    }
    // Split into lines of glyphs and measure them, in font pixels.
    std::vector<std::u32string> lines(1);
    // Starting with one line means even empty text has a width to measure, which max_element below
    // needs.
    for (char32_t c : Font::DecodeUtf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    std::vector<float> widths;
    for (auto& line : lines) {
        float w = 0;
        for (char32_t c : line)
            if (const auto* g = font.Find(c)) w += g->advance;
        widths.push_back(w);
    }
    const float block = *std::max_element(widths.begin(), widths.end());
    const float lineH = font.lineHeight() * lineSpacing;
    const float height = lineH * static_cast<float>(lines.size());
    // The enum runs row by row in threes, so MiddleCenter, 4, gives column 1 and row 1.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // The anchor's point of the block sits at the object's origin.
    const float left = -block * 0.5f * static_cast<float>(col);
    // y points up and lines run downwards, so an upper anchor starts at 0 and a lower one starts a
    // full block height above the origin.
    const float top = row == 0 ? 0 : row == 1 ? height * 0.5f : height;
    // With characterSize 1, fontSize 20 and a line height of 32 pixels, a pixel is 0.0625 units
    // and a line is 2 units high.
    const float unit = characterSize * static_cast<float>(fontSize) / 10.0f / font.lineHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Alignment is within the widest line: a 30 pixel line in a 40 pixel block starts 0, 5 or
        // 10 pixels in.
        float pen = left + (block - widths[i]) * 0.5f * static_cast<float>(alignment);
        const float base = top - font.ascent() - lineH * static_cast<float>(i);
        for (char32_t c : lines[i]) {
            const auto* g = font.Find(c);
            if (!g) continue;
            // Glyphs without width, such as a space, emit no quad but still advance the pen.
            if (g->x1 > g->x0) {
                Vector3 a{(pen + g->x0) * unit, (base + g->y0) * unit, 0}, d{(pen + g->x1) * unit, a.y, 0};
                Vector3 bb{a.x, (base + g->y1) * unit, 0}, cc{d.x, bb.y, 0};
                b.AddQuadClockwise(a, bb, cc, d, Color::white(), {g->u0, g->v0}, {g->u1, g->v1});
            }
            pen += g->advance;
        }
    }
    b.BuildInto(*mesh_);
}

void TextMesh::Collect(const Camera&, DrawList& out) {
    Mesh& m = textMesh();
    if (m.triangles().empty()) return;
    out.Add({&m, &MaterialFor(Font::Default().atlas()), transform().localToWorldMatrix(), color, sortingOrder,
             false});
}

} // namespace furrow
