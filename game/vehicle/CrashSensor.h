#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace furrow {

// Reports the hard knocks of the vehicle it sits on: a new contact at a
// relative speed of at least kHardHit, unless blocked for a while or the
// other object is a log (logs falling on or off never count).
class CrashSensor : public Component {
public:
    static constexpr float kHardHit = 6;   // metres per second
    static constexpr float kBlockTime = 5; // game seconds
    static constexpr const char* kIgnored = "Log";

    bool block = false;
    Event<> CollisionHappened;

    template <class V> void Fields(V& v) { v("block", block); }
    template <class O> static void Operations(O& o) { o("DamageBlocker", &CrashSensor::DamageBlocker); }

    // Knocks are not reported for the next kBlockTime seconds.
    void DamageBlocker();
    // A new contact hard enough to count, with anything but a log; the rule
    // of every vehicle's and towed car's knocks.
    static bool HardKnock(const Collision& collision);

    void OnCollisionEnter(const Collision& collision) override;

private:
    RoutineId unblock_;
};

} // namespace furrow
