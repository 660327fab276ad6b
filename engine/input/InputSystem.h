#pragma once
#include "engine/core/WorldSystem.h"

namespace furrow {

class World;

// Closes each frame's input edges at the end of the frame, so that an edge
// nobody looked at does not linger into a later frame. Input makes one in
// the current world the first time it is used.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}
    void EndFrame() override;
};

} // namespace furrow
