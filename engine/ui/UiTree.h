#pragma once
#include "engine/ui/UiLayout.h"

#include <vector>

namespace furrow {

class World;
class GameObject;

struct UiElement {
    GameObject* object = nullptr;
    UiPlacement placement;
};

// Every active object under the active root canvases, laid out, in drawing
// order: canvases by sorting order (then scene order, the loaded scene
// before the persistent one), each parent before its children, siblings in
// order. Later elements are drawn over earlier ones.
class UiTree {
public:
    static std::vector<UiElement> Collect(World& world);
};

} // namespace furrow
