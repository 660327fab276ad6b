#pragma once
#include "FarmLayout.h"

#include "engine/core/World.h"

#include <vector>

namespace furrow {
class VehicleController;
}

namespace furrow::bench {

// The farm built from our components, stepped one frame (one fixed step)
// at a time.
class EngineFarm {
public:
    EngineFarm(const FarmLayout& layout, int cells);
    void Step();
    // Trigger cells something is inside of now.
    int touchedCells();

private:
    const FarmLayout& layout_;
    World world_;
    std::vector<VehicleController*> tractors_;
    Transform* bar_ = nullptr;
    int step_ = 0;
};

} // namespace furrow::bench
