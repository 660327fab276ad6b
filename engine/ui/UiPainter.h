#pragma once
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

struct ImDrawList;
struct ImFont;

namespace furrow {

class World;

// Draws the canvases of a world into an ImGui draw list: images as
// (textured) quads, labels as text. Each element is drawn in its own frame
// and its vertices are then moved through its layout matrix, so rotation
// and scale apply to pictures and text alike.
class UiPainter {
public:
    // textureOf returns the texture of a sprite, or null for none (the
    // colour alone is drawn).
    using TextureLookup = std::function<void*(const std::string& sprite)>;

    UiPainter(ImFont& font, TextureLookup textureOf) : font_(font), textureOf_(std::move(textureOf)) {}
    // screen: the drawable size in pixels. ImGui's coordinates are the
    // window's points, pixelsPerPoint apart (2 on a high-density display).
    void Paint(World& world, ImDrawList& list, Vector2 screen, Vector2 pixelsPerPoint = Vector2::one());

private:
    ImFont& font_;
    TextureLookup textureOf_;
};

} // namespace furrow
