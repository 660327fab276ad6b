#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class MilkStation;

// The milk truck's tank: it takes a full station's milk at the milking
// station and sells it at the dairy factory.
class MilkTruck : public Component {
public:
    static constexpr int kMilkPrice = 250;

    float fillingLevel = 0; // 0 or 100
    bool full = false;

    // At the station: only a full station fills an empty truck.
    void TakeMilk(MilkStation& station);
    // At the dairy: an empty truck has nothing to sell.
    void SellMilk();

    // Milk-selling missions start with a full tank.
    void Start() override;

    template <class V> void Fields(V& v) {
        v("fillingLevel", fillingLevel);
        v("full", full);
    }
    template <class O> static void Operations(O& o) { o("SellMilk", &MilkTruck::SellMilk); }

private:
    void Fill(float level, const char* shown);
    Routine StartFull();
};

} // namespace furrow
