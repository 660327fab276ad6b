/*
 * Flattens a hierarchy depth first into two arrays. Add appends an object and its graphics, then
 * recurses into its active children, handing down its placement for their layout.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace furrow {

const UiTree& UiTree::Of(World& world) { return world.Get<UiSystem>().Tree(); }

void UiTree::Add(GameObject& go, const UiPlacement& placement) {
    UiElement e{&go, placement, static_cast<std::uint32_t>(graphics.size()), 0};
    for (auto& c : go.components())
        if (auto* g = ComponentCast<Graphic>(c.get())) graphics.push_back(g);
    // With 5 graphics stored before and 2 on this object, firstGraphic is 5 and the count 7 - 5 =
    // 2.
    e.graphicCount = static_cast<std::uint32_t>(graphics.size()) - e.firstGraphic;
    elements.push_back(e);
    for (Transform* child : go.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.activeInHierarchy() && !c.destroying()) Add(c, UiLayout::Child(placement, c));
    }
}

} // namespace furrow
