#include "tools/uigen/SpriteRecipes.h"

#include <algorithm>
#include <cmath>

namespace furrow::uigen {

namespace {

constexpr float kPi = 3.14159265f;

// Signed distance to a rounded rectangle of size w x h, corner radius r,
// with its top-left corner at the origin: negative inside.
float RoundedBox(float x, float y, float w, float h, float r) {
    float qx = std::fabs(x - w / 2) - (w / 2 - r);
    float qy = std::fabs(y - h / 2) - (h / 2 - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Coverage of a pixel by a shape from its distance: a one-pixel soft edge.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A raised button: lit top, body, darker lip along the bottom.
Texel Button(float x, float y, float w, float h, float r, float lip) {
    float d = RoundedBox(x, y, w, h, r);
    float gray = y > h - lip ? 0.72f : (y < h * 0.45f ? 1.0f : 0.92f);
    return {gray, Cover(d)};
}

Texel Plain(float x, float y, float w, float h, float r) { return {1, Cover(RoundedBox(x, y, w, h, r))}; }

Texel Coin(float x, float y, float size) {
    float c = size / 2;
    float d = std::hypot(x - c, y - c) - (c - 1);
    float rim = std::hypot(x - c, y - c) > c - 9 ? 0.78f : 1.0f;
    return {rim, Cover(d)};
}

// A steering wheel seen from the driver: rim, hub, three spokes and a
// darker band at twelve o'clock that shows how far it is turned.
Texel Wheel(float x, float y, float size) {
    float c = size / 2;
    float dx = x - c, dy = y - c;
    float radius = std::hypot(dx, dy);
    float outer = c - 2, inner = c * 0.78f, hub = c * 0.27f, spoke = c * 0.1f;
    float ring = std::max(radius - outer, inner - radius);
    float hubDistance = radius - hub;
    // Spokes: left and right along the centre line, and one straight down.
    float across = std::max(std::fabs(dy) - spoke, radius - inner - 2);
    float down = std::max(std::fabs(dx) - spoke, std::max(-dy, radius - inner - 2));
    float d = std::min({ring, hubDistance, across, down});
    float angle = std::atan2(dx, -dy) * 180 / kPi;
    float gray = 1;
    if (ring <= 0.5f && std::fabs(angle) < 9)
        gray = 0.45f;
    else if (hubDistance <= 0.5f)
        gray = radius < hub * 0.55f ? 0.7f : 0.86f;
    else if (ring > 0.5f)
        gray = 0.9f;
    return {gray, Cover(d)};
}

// A foot pedal with grooves across its face.
Texel Pedal(float x, float y, float w, float h) {
    float d = RoundedBox(x, y, w, h, 18);
    float gray = 0.95f;
    float face = (y - h * 0.14f) / (h * 0.56f);
    if (face >= 0 && face <= 1 && x > 16 && x < w - 16) {
        float groove = std::fmod(face * 5, 1.0f);
        if (groove > 0.62f) gray = 0.68f;
    }
    if (y > h - 12) gray = 0.72f;
    return {gray, Cover(d)};
}

// A pointer arrow pointing right (rotated to point elsewhere): a shaft and
// a triangular head, tip at the right edge's middle.
Texel Arrow(float x, float y, float w, float h) {
    float c = h / 2;
    float head = w * 0.45f;
    float shaft = std::max({std::fabs(y - c) - h * 0.17f, 2 - x, x - (w - head + 1)});
    // The head: inside while below both slanted edges and right of its base.
    float t = (w - 2 - x) / head; // 0 at the tip, 1 at the base
    float edge = std::fabs(y - c) - t * (c - 2);
    float base = (w - head) - x;
    float tip = std::max(edge * 0.7f, std::max(base, x - (w - 2)));
    return {1, Cover(std::min(shaft, tip))};
}

enum class Headwear { Hat, Cap, None };

// A task giver's face in a round frame: shoulders, head, and what the
// character wears on it; the tint gives the colour.
Texel Portrait(float x, float y, float size, Headwear wear) {
    float c = size / 2;
    float frame = std::hypot(x - c, y - c) - (c - 1);
    if (frame > 0.5f) return {1, Cover(frame)};
    float gray = 0.95f;
    float shoulders = std::hypot((x - c) / 1.5f, y - size * 1.02f) - size * 0.3f;
    float head = std::hypot(x - c, (y - size * 0.47f) / 1.12f) - size * 0.19f;
    if (shoulders < 0) gray = 0.55f;
    if (head < 0) gray = 0.82f;
    // Eyes and a smile.
    float eyeY = size * 0.45f;
    if (head < 0 && (std::hypot(x - c + size * 0.07f, y - eyeY) < size * 0.022f ||
                     std::hypot(x - c - size * 0.07f, y - eyeY) < size * 0.022f))
        gray = 0.25f;
    float mouth = std::fabs(std::hypot(x - c, y - size * 0.5f) - size * 0.09f);
    if (head < 0 && mouth < size * 0.012f && y > size * 0.55f) gray = 0.35f;
    switch (wear) {
    case Headwear::Hat:
        if ((std::fabs(y - size * 0.31f) < size * 0.02f && std::fabs(x - c) < size * 0.3f) ||
            (y > size * 0.17f && y < size * 0.31f && std::fabs(x - c) < size * 0.16f))
            gray = 0.42f;
        break;
    case Headwear::Cap:
        if (y > size * 0.25f && y < size * 0.35f && head < size * 0.02f && y < size * 0.35f &&
            (x - c) > -size * 0.2f && (x - c) < size * 0.28f)
            gray = 0.3f;
        break;
    case Headwear::None:
        if (head < 0 && y > size * 0.58f && std::fabs(x - c) < size * 0.15f && mouth > size * 0.012f)
            gray = 0.62f; // a beard
        break;
    }
    return {gray, 1};
}

} // namespace

const std::vector<SpriteRecipe>& AllSprites() {
    static const std::vector<SpriteRecipe> sprites = {
        {"button", 240, 150, [](float x, float y) { return Button(x, y, 240, 150, 30, 12); }},
        {"bar", 420, 100, [](float x, float y) { return Plain(x, y, 420, 100, 26); }},
        {"card", 300, 220, [](float x, float y) { return Plain(x, y, 300, 220, 16); }},
        {"coin", 128, 128, [](float x, float y) { return Coin(x, y, 128); }},
        {"wheel", 256, 256, [](float x, float y) { return Wheel(x, y, 256); }},
        {"pedal", 120, 200, [](float x, float y) { return Pedal(x, y, 120, 200); }},
        {"arrow", 160, 96, [](float x, float y) { return Arrow(x, y, 160, 96); }},
        {"npc1", 160, 160, [](float x, float y) { return Portrait(x, y, 160, Headwear::Hat); }},
        {"npc2", 160, 160, [](float x, float y) { return Portrait(x, y, 160, Headwear::Cap); }},
        {"npc3", 160, 160, [](float x, float y) { return Portrait(x, y, 160, Headwear::None); }},
    };
    return sprites;
}

} // namespace furrow::uigen
