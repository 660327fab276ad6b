#pragma once

namespace furrow {

class World;

// An engine service that takes part in the frame: physics steps after the
// fixed updates, rendering after the late updates.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void LateFrame() {}
    virtual void EndFrame() {}
};

} // namespace furrow
