#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace furrow {

class Canvas;

// A UI object's rectangle, anchored to its parent's. The anchors are
// fractions of the parent's rectangle; with both anchors at one point the
// size is sizeDelta, with them apart the rectangle stretches and sizeDelta
// is added to the stretch. anchoredPosition moves the pivot away from the
// anchors' reference point. All in canvas units.
//
// Rotation about the screen normal and scale are the object's transform's.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    template <class V> void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("pivot", pivot);
    }

    // In the object's own frame, the pivot at the origin. Empty (at the
    // origin) when the object is not under a canvas.
    Rect rect() const;
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(Vector2 size);
    // Degrees counter-clockwise about the screen normal.
    float rotation() const;
    void SetRotation(float degrees);

    // The root canvas this object is laid out in, if any.
    const Canvas* canvas() const;
    // Screen pixels (origin bottom-left) to the object's own frame and back.
    // Without a canvas both return the point unchanged.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The pivot on the screen; setting it moves anchoredPosition.
    Vector2 screenPosition() const { return LocalToScreen({0, 0}); }
    void SetScreenPosition(Vector2 screen);
};

} // namespace furrow
