#pragma once
#include "engine/core/GameObject.h"
#include "game/livestock/MilkStation.h"

namespace furrow {

// The cows of the barn, milked while the milk truck is on duty: whenever
// the player drives the milk truck and the station stands neither full nor
// milking, milking starts again, so that the station fills by itself after
// the truck has emptied it.
class CowMilking : public Component {
public:
    Ref<MilkStation> station;
    float checkEvery = 1; // game seconds

    template <class V> void Fields(V& v) {
        v("station", station);
        v("checkEvery", checkEvery);
    }

    void Start() override;

private:
    static bool MilkTruckOnDuty();
    Routine Watch();
};

} // namespace furrow
