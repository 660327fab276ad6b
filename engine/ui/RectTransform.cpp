/*
 * Answers questions about a UI object's place from what UiLayout::Of gives for it, and works
 * backwards from a wanted size or position to the anchored fields. Screen points pass through two
 * frames, first the canvas's and then the object's own. UiLayout::Of may give nothing, so each
 * method that uses it has an answer for that case.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace furrow {

Rect RectTransform::rect() const {
    auto p = UiLayout::Of(gameObject());
    return p ? p->rect : Rect{};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize;
    if (Transform* parent = transform().parent())
        if (auto p = UiLayout::Of(parent->gameObject())) parentSize = p->rect.size();
    Vector2 span = anchorMax - anchorMin;
    // The stretch between the anchors already supplies part of the size, so only the rest goes
    // into sizeDelta. With anchors at 0.25 and 0.75 of a parent 400 wide, the stretch is 200 and a
    // width of 250 needs a sizeDelta of 50.
    sizeDelta = size - Vector2{span.x * parentSize.x, span.y * parentSize.y};
}

float RectTransform::rotation() const { return transform().localEulerAngles().z; }

void RectTransform::SetRotation(float degrees) {
    // The x and y angles are read back and passed on so that only the turn about the screen normal
    // changes.
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, degrees});
}

const Canvas* RectTransform::canvas() const {
    auto p = UiLayout::Of(gameObject());
    return p ? p->canvas : nullptr;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    auto p = UiLayout::Of(gameObject());
    Vector2 local = screen;
    if (p) p->ToLocal(p->canvas->ScreenToCanvas(screen), local);
    return local;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    auto p = UiLayout::Of(gameObject());
    return p ? p->canvas->CanvasToScreen(p->ToCanvas(local)) : local;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    auto p = UiLayout::Of(gameObject());
    Vector2 local;
    return p && p->ToLocal(p->canvas->ScreenToCanvas(screen), local) && p->rect.Contains(local);
}

// Works in the parent's frame, since anchoredPosition is measured there. Without a laid-out
// parent, or when the point cannot be brought into its frame, the position stays as it was.
void RectTransform::SetScreenPosition(Vector2 screen) {
    Transform* parent = transform().parent();
    auto pp = parent ? UiLayout::Of(parent->gameObject()) : std::nullopt;
    if (!pp) return;
    Vector2 inParent;
    if (!pp->ToLocal(pp->canvas->ScreenToCanvas(screen), inParent)) return;
    // The anchors' reference point in the parent's frame, as the layout computes it.
    Vector2 amin = pp->rect.min() + Vector2{pp->rect.width * anchorMin.x, pp->rect.height * anchorMin.y};
    Vector2 amax = pp->rect.min() + Vector2{pp->rect.width * anchorMax.x, pp->rect.height * anchorMax.y};
    // The pivot picks the point between the anchors. With a parent from x -200 to 200, anchors at
    // 0.5 and 1 and pivot 0.25, the anchors lie at 0 and 200 and the reference at 50, so a target
    // x of 80 gives an anchoredPosition of 30.
    Vector2 reference = amin + Vector2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y};
    anchoredPosition = inParent - reference;
}

} // namespace furrow
