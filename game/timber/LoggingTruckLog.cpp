/*
 * Raises no error without a Rigidbody: the threshold is then simply not set.
 */
#include "game/timber/LoggingTruckLog.h"

#include "engine/physics/Rigidbody.h"

namespace furrow {

void LoggingTruckLog::Start() {
    rigid = GetComponent<Rigidbody>();
    if (rigid) rigid->SetSleepThreshold(kSleepThreshold);
}

} // namespace furrow
