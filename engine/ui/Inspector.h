#pragma once
#include "engine/core/Object.h"

namespace furrow {

class World;
class GameObject;

// The development builds' look inside the running game: the hierarchy of
// the loaded and persistent scenes, and the selected object's components
// with their fields as JSON.
class Inspector {
public:
    void Draw(World& world);

private:
    void Node(GameObject& go);
    void Details(GameObject& go);

    Ref<GameObject> selected_;
};

} // namespace furrow
