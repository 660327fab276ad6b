#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A reset zone: anything entering it puts the player's vehicle on a rescue point.
class ResetCar : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
