#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace furrow::testing {

// Landscape phones from 16:9 to 20:9 and tablets down to 4:3, in pixels.
extern const std::vector<Vector2> kScreens;

// The names of any two of the objects whose screen rectangles overlap.
std::vector<std::string> Overlaps(const std::vector<GameObject*>& objects);
// The names of the objects that leave the current screen.
std::vector<std::string> OffScreen(const std::vector<GameObject*>& objects);
// The shown parts of a panel that draw or take clicks; what lies on a
// button (its shade and label) belongs to the button and is left out.
std::vector<GameObject*> Parts(GameObject& panel);
// The parts of a panel that cover a sibling part, named in pairs. A plain
// picture (a card, a bar) that wholly holds a sibling drawn after it is
// what that sibling lies on, not a part it covers.
std::vector<std::string> Crowded(GameObject& panel);

} // namespace furrow::testing
