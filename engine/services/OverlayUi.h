#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace furrow {

class Button;
class GameObject;
class Image;
class Text;
class World;

// The screens of the platform stand-ins (adverts, the rating prompt), made
// from UI objects in code. They live with the objects kept across scene
// loads and draw over the game's own canvases.
class OverlayUi {
public:
    static constexpr int kSortingOrder = 30000;

    // A root canvas, switched off until shown.
    static GameObject& Screen(World& world, const std::string& name);
    // Elements between two anchor fractions of the parent.
    static Image& Panel(GameObject& parent, const std::string& name, Color color, Vector2 anchorMin,
                        Vector2 anchorMax);
    static Text& Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       Vector2 anchorMin, Vector2 anchorMax);
    static Button& PushButton(GameObject& parent, const std::string& name, const std::string& label,
                              Vector2 anchorMin, Vector2 anchorMax);
};

} // namespace furrow
