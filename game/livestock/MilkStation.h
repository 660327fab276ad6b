#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/livestock/CowFeeder.h"

#include <vector>

namespace furrow {

// The milking station: every 5 seconds it takes 10 points from every cow
// feeder and makes 10 points of milk, until it is full at 100. The milk
// truck takes a full station's milk.
class MilkStation : public Component {
public:
    static constexpr float kMilkingStep = 10;
    static constexpr float kMilkingEvery = 5;

    std::vector<Ref<CowFeeder>> cowFeeders;
    bool full = false; // exactly 100
    Ref<TextMesh> indicator;
    bool filling = false; // the milking routine runs

    float FillingLevel() const { return _fillingLevel; }
    void SetFillingLevel(float value);

    // Starts the milking routine. Milk is made from empty feeders too.
    void Uploading();

    // Empty, or full for a mission that takes milk.
    void Start() override;

    template <class V> void Fields(V& v) {
        v("cowFeeders", cowFeeders);
        v("full", full);
        v("indicator", indicator);
        v("_fillingLevel", _fillingLevel);
        v("filling", filling);
    }
    template <class O> static void Operations(O& o) {
        o("FillingLevel", &MilkStation::FillingLevel);
        o("SetFillingLevel", &MilkStation::SetFillingLevel);
        o("Uploading", &MilkStation::Uploading);
    }

private:
    Routine Milking();

    float _fillingLevel = 0;
};

} // namespace furrow
