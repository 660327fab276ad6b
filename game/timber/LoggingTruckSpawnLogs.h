#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace furrow {

class FreeRideTaskController;

// The logging truck's load in free ride: put back where it was loaded and
// shown when a task starts, put back and hidden when one is completed.
class LoggingTruckSpawnLogs : public Component {
public:
    Ref<Transform> trailer;
    std::vector<Ref<Transform>> loggingTruckLogs;
    Vector3 initialTrailerPosition;
    Quaternion initialTrailerRotation;
    std::vector<Vector3> initilaLogsPos;
    std::vector<Quaternion> initialLogsRot;

    template <class V> void Fields(V& v) {
        v("trailer", trailer);
        v("loggingTruckLogs", loggingTruckLogs);
    }
    template <class O> static void Operations(O& o) {
        o("Reset", &LoggingTruckSpawnLogs::Reset);
        o("TurnOn", &LoggingTruckSpawnLogs::TurnOn);
        o("TurnOff", &LoggingTruckSpawnLogs::TurnOff);
        o("LogsOnBed", &LoggingTruckSpawnLogs::LogsOnBed);
    }

    // Every log back on the bed as loaded, moving as the bed moves.
    void Reset();
    void TurnOn();
    void TurnOff();
    // How many logs ride on the bed (within a metre of where they were loaded).
    int LogsOnBed() const;

    void Start() override;
    void OnDestroy() override;

private:
    void ShowLogs(bool shown);
    // Put down at rest on a truck that still rolls, a log would slide along
    // the bed until friction caught it: the load takes the bed's motion.
    void MoveWithBed();
    // The load of a parked truck is held still on its bed; it rides as
    // bodies of its own while the truck is driven.
    void HoldLogsUnlessDriven();
    bool subscribedToCars_ = false;
    Ref<FreeRideTaskController> freeRide_;
};

} // namespace furrow
