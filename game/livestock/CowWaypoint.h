#pragma once
#include "engine/core/Component.h"

namespace furrow {

// A place in the cow pen; it drops itself onto whatever lies below it.
class CowWaypoint : public Component {
public:
    static constexpr float kDropReach = 1000;

    void Start() override;
};

} // namespace furrow
