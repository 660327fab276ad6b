#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The finish of a drive: the player's vehicle reaching it completes the mission,
// or in free ride the running task.
class FinishMission : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
