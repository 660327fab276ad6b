#pragma once
#include "engine/math/Vector2.h"

#include <vector>

namespace furrow {

class World;
class Graphic;
class UiTree;

// Which UI graphics are under a screen point: enabled graphics with
// raycastTarget set whose rectangle holds the point, topmost first. Over
// the UI as it is now, or over a given tree.
class UiRaycaster {
public:
    static std::vector<Graphic*> RaycastAll(World& world, Vector2 screen);
    static Graphic* Raycast(World& world, Vector2 screen);
    static std::vector<Graphic*> RaycastAll(const UiTree& tree, Vector2 screen);
    static Graphic* Raycast(const UiTree& tree, Vector2 screen);
};

} // namespace furrow
