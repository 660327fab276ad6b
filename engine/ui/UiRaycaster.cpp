/*
 * Finds the graphics under a screen point by walking the tree backwards, because later elements
 * are drawn over earlier ones. The World overloads rebuild the tree first, then run the same
 * search.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace furrow {

std::vector<Graphic*> UiRaycaster::RaycastAll(World& world, Vector2 screen) {
    return RaycastAll(world.Get<UiSystem>().Rebuild(), screen);
}

Graphic* UiRaycaster::Raycast(World& world, Vector2 screen) {
    return Raycast(world.Get<UiSystem>().Rebuild(), screen);
}

std::vector<Graphic*> UiRaycaster::RaycastAll(const UiTree& tree, Vector2 screen) {
    std::vector<Graphic*> hits;
    for (auto it = tree.elements.rbegin(); it != tree.elements.rend(); ++it) {
        for (Graphic* g : tree.GraphicsOf(*it)) {
            if (!g->enabled() || !g->raycastTarget) continue;
            const UiPlacement& p = it->placement;
            Vector2 local;
            // The point is taken into the element's own frame, so a rotated element is tested
            // against its plain rectangle. One squashed flat fails ToLocal and is not hit.
            if (p.ToLocal(p.canvas->ScreenToCanvas(screen), local) && p.rect.Contains(local))
                hits.push_back(g);
        }
    }
    return hits;
}

Graphic* UiRaycaster::Raycast(const UiTree& tree, Vector2 screen) {
    auto hits = RaycastAll(tree, screen);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace furrow
