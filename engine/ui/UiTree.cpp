/*
 * Flattens the active canvases into one list of placed elements, rebuilt on each call. The painter
 * reads it forwards and the raycaster backwards, so clicks follow what is drawn.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace furrow {

namespace {
void Walk(GameObject& go, const UiPlacement& parent, std::vector<UiElement>& out) {
    UiPlacement p = UiLayout::Child(parent, go);
    out.push_back({&go, p});
    for (Transform* child : go.transform().children()) {
        GameObject& c = child->gameObject();
        // Skipping a child drops its whole subtree.
        if (c.activeInHierarchy() && !c.destroying()) Walk(c, p, out);
    }
}
} // namespace

std::vector<UiElement> UiTree::Collect(World& world) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (auto& go : scene->objects()) {
            if (!go->activeInHierarchy() || go->destroying()) continue;
            auto* c = go->GetComponent<Canvas>();
            // A canvas that is not a root is left to Walk as an ordinary child, so its
            // sortingOrder has no effect here.
            if (c && c->enabled() && c->isRootCanvas()) canvases.push_back(c);
        }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiElement> out;
    for (Canvas* c : canvases) {
        UiPlacement root = UiLayout::Root(*c);
        // The canvas object comes first with the full rectangle, so a graphic on it lies behind
        // its children.
        out.push_back({&c->gameObject(), root});
        for (Transform* child : c->transform().children()) {
            GameObject& go = child->gameObject();
            if (go.activeInHierarchy() && !go.destroying()) Walk(go, root, out);
        }
    }
    return out;
}

} // namespace furrow
