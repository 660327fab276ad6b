/*
 * Counts actions and offers the rating dialog at chosen counts, with Awake making the newest
 * counter the live one.
 */
#include "game/missions/EventCounter.h"

#include "engine/core/World.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/RatingPrompt.h"

namespace furrow {

Ref<EventCounter> EventCounter::instance_;

EventCounter* EventCounter::instance() { return instance_.get(); }

void EventCounter::Awake() {
    instance_.reset(this);
    SetCounter(0);
}

bool EventCounter::AsksOn(int value) {
    // Asks at 1, 3, 5, 6, 9 and 10, but not at the 0 set by Awake.
    return value == 1 || (value > 0 && (value % 3 == 0 || value % 5 == 0));
}

void EventCounter::SetCounter(int value) {
    counter_ = value;
    // Counting goes on; only the dialog is skipped.
    if (PlayerPrefs::GetInt(kRateUseKey, 0) != 0) return;
    if (AsksOn(value)) gameObject().world().Get<RatingPrompt>().Show();
}

void EventCounter::Count() {
    if (EventCounter* counter = instance()) counter->SetCounter(counter->Counter() + 1);
}

} // namespace furrow
