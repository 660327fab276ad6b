#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A lose zone: the player's vehicle entering it loses the level.
class GameOver : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
