/*
 * Converts between screen pixels and canvas units with a scale computed afresh from one screen
 * size shared by all canvases, and keeps a canvas listed in its world's UiSystem while it is
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace furrow {

namespace {
constexpr Vector2 kHeadlessScreen{1280, 720};

Vector2& Screen() {
    static Vector2 size = kHeadlessScreen;
    return size;
}
} // namespace

float Canvas::scaleFactor() const {
    Vector2 screen = screenSize();
    // Zero or negative sizes have no usable logarithm, and a scale of 1 keeps size() from dividing
    // by zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps the scale the same whether the screen is
    // twice as wide or half as tall.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float t = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // With match 0.5, a 2560x720 screen over a 1280x720 reference gives w = 1, h = 0 and a scale
    // of 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * t);
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { gameObject().world().Get<UiSystem>().Add(*this); }
void Canvas::OnDisable() { gameObject().world().Get<UiSystem>().Remove(*this); }

Vector2 Canvas::screenSize() { return Screen(); }
void Canvas::SetScreenSize(Vector2 pixels) { Screen() = pixels; }
void Canvas::ResetClassState() { Screen() = kHeadlessScreen; }

} // namespace furrow
