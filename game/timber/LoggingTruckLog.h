#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class Rigidbody;

// A log with a body of its own: kept simulated while it barely moves, so
// that it rides the bed and does not hang asleep when the truck drives off.
class LoggingTruckLog : public Component {
public:
    static constexpr float kSleepThreshold = 0.1f;

    Ref<Rigidbody> rigid;

    template <class V> void Fields(V&) {}

    void Start() override;
};

} // namespace furrow
