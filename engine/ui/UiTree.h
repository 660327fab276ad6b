#pragma once
#include "engine/ui/UiLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace furrow {

class World;
class GameObject;
class Graphic;

struct UiElement {
    GameObject* object = nullptr;
    UiPlacement placement;
    std::uint32_t firstGraphic = 0, graphicCount = 0;
};

// Every active object under the active root canvases, laid out, in drawing
// order: canvases by sorting order (then scene order, the loaded scene
// before the persistent one), each parent before its children, siblings in
// order. Later elements are drawn over earlier ones. Each element lists the
// graphics on its object.
class UiTree {
public:
    // The world's tree, shared by everything that asks in a frame (UiSystem).
    static const UiTree& Of(World& world);

    std::vector<UiElement> elements;
    std::vector<Graphic*> graphics;

    std::span<Graphic* const> GraphicsOf(const UiElement& e) const {
        return {graphics.data() + e.firstGraphic, e.graphicCount};
    }
    void Clear() {
        elements.clear();
        graphics.clear();
    }
    // Adds an object laid out at placement, then its active children.
    void Add(GameObject& go, const UiPlacement& placement);
};

} // namespace furrow
