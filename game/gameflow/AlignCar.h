#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Puts its object at the world origin, unrotated, whenever it is switched on.
class AlignCar : public Component {
public:
    void OnEnable() override;
};

} // namespace furrow
