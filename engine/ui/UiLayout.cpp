/*
 * Turns anchors, pivots and transforms into a rectangle and a matrix for a UI object. Of climbs to
 * the root canvas, then applies Child from the top down, because each step needs the parent's
 * finished placement. ToCanvas and ToLocal then carry points through that matrix and back.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace furrow {

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
} // namespace

Vector2 UiPlacement::ToCanvas(Vector2 local) const {
    Vector3 p = toCanvas.MultiplyPoint3x4({local.x, local.y, 0});
    return {p.x, p.y};
}

bool UiPlacement::ToLocal(Vector2 canvasPoint, Vector2& local) const {
    // Only the 2D part matters: the overlay is flat.
    float a = toCanvas(0, 0), b = toCanvas(0, 1), c = toCanvas(1, 0), d = toCanvas(1, 1);
    // Inverts the 2x2 part by its determinant; when that is near zero there is no inverse, and
    // local is left as it was.
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    Vector2 p = canvasPoint - Vector2{toCanvas(0, 3), toCanvas(1, 3)};
    local = {(d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det};
    return true;
}

UiPlacement UiLayout::Root(const Canvas& canvas) {
    UiPlacement p;
    p.canvas = &canvas;
    Vector2 size = canvas.size();
    p.rect = {0, 0, size.x, size.y};
    return p;
}

UiPlacement UiLayout::Child(const UiPlacement& parent, const GameObject& child) {
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    Vector2 psize = parent.rect.size();
    Vector2 amin = parent.rect.min() + Scale(psize, rt->anchorMin);
    Vector2 amax = parent.rect.min() + Scale(psize, rt->anchorMax);
    // sizeDelta adds to the span between the anchors: anchors 0 and 1 in a parent 200 wide with
    // sizeDelta -20 give 180, while equal anchors make sizeDelta the whole size.
    Vector2 size = (amax - amin) + rt->sizeDelta;
    Vector2 pivot = amin + Scale(amax - amin, rt->pivot) + rt->anchoredPosition;
    const Transform& t = child.transform();
    UiPlacement p;
    p.canvas = parent.canvas;
    // The origin is the pivot, so rotation and scale turn about it: pivot 0.5 and width 180 give x
    // = -90.
    p.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    p.toCanvas = parent.toCanvas * Matrix4x4::TRS({pivot.x, pivot.y, 0}, t.localRotation(), t.localScale());
    return p;
}

std::optional<UiPlacement> UiLayout::Of(const GameObject& object) {
    // The chain from the root canvas down to the object.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (const auto* c = go.GetComponent<Canvas>(); c && c->isRootCanvas()) {
            // The canvas object stays out of the chain, since its rectangle comes from Root and
            // not from a RectTransform.
            root = c;
            break;
        }
        chain.push_back(&go);
    }
    if (!root) return std::nullopt;
    UiPlacement p = Root(*root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = Child(p, **it);
    return p;
}

} // namespace furrow
