#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace furrow {

class Canvas;
class GameObject;

// Where a UI object is: its rectangle in its own frame (origin at the
// pivot) and the matrix from that frame to canvas space.
struct UiPlacement {
    const Canvas* canvas = nullptr;
    Matrix4x4 toCanvas;
    Rect rect;

    Vector2 ToCanvas(Vector2 local) const;
    // False when the element is squashed flat (zero scale).
    bool ToLocal(Vector2 canvasPoint, Vector2& local) const;
};

// Anchor layout, computed from the root canvas down. An object without a
// RectTransform takes its parent's rectangle as it is. Position comes from
// the anchors; rotation and scale from the object's transform.
class UiLayout {
public:
    static UiPlacement Root(const Canvas& canvas);
    static UiPlacement Child(const UiPlacement& parent, const GameObject& child);
    // Nothing when the object is not under a canvas.
    static std::optional<UiPlacement> Of(const GameObject& object);
};

} // namespace furrow
