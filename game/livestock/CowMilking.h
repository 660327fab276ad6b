#pragma once
#include "engine/core/GameObject.h"
#include "game/livestock/MilkStation.h"

namespace furrow {

// The cows of the barn: whenever their milking station stands neither full
// nor milking, they are milked again, so that the station fills by itself
// after the milk truck has emptied it.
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
    Routine Watch();
};

} // namespace furrow
