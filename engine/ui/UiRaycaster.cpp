/*
 * Finds the graphics under a screen point by walking the drawing order backwards, so elements
 * drawn later are hit first.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace furrow {

std::vector<Graphic*> UiRaycaster::RaycastAll(World& world, Vector2 screen) {
    std::vector<Graphic*> hits;
    auto elements = UiTree::Collect(world);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        for (Graphic* g : it->object->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->raycastTarget) continue;
            const UiPlacement& p = it->placement;
            Vector2 local;
            // The point is tested in the element's own frame, so rotated and scaled rectangles are
            // hit by their true shape. An element squashed flat is not hit.
            if (p.ToLocal(p.canvas->ScreenToCanvas(screen), local) && p.rect.Contains(local))
                hits.push_back(g);
        }
    }
    return hits;
}

Graphic* UiRaycaster::Raycast(World& world, Vector2 screen) {
    auto hits = RaycastAll(world, screen);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace furrow
