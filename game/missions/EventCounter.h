#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Counts the player's notable actions (purchases, refills, repairs, harvests,
// feed and milk) and asks the rate-us dialog to offer itself on the first
// one and on every third and fifth, unless the player has dealt with it.
class EventCounter : public Component {
public:
    static constexpr const char* kRateUseKey = "rateUse";

    template <class O> static void Operations(O& o) {
        o("Counter", &EventCounter::Counter);
        o("SetCounter", &EventCounter::SetCounter);
        o("Count", &EventCounter::Count);
    }

    // The live counter, or null.
    static EventCounter* instance();

    int Counter() const { return counter_; }
    void SetCounter(int value);
    // One more notable action on the live counter, when there is one.
    static void Count();

    void Awake() override;

private:
    static bool AsksOn(int value);

    static Ref<EventCounter> instance_;
    int counter_ = 0;
};

} // namespace furrow
