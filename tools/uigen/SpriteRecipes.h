#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow::uigen {

// A pixel of a sprite: white shaded by gray, and its coverage. Images tint
// sprites with their colour, so shapes are drawn in grays only.
struct Texel {
    float gray = 1;
    float alpha = 0;
};

struct SpriteRecipe {
    std::string name;
    int width, height;
    // Called with the pixel's centre, y down from the top edge.
    std::function<Texel(float x, float y)> shade;
};

const std::vector<SpriteRecipe>& AllSprites();

} // namespace furrow::uigen
