#pragma once
#include "engine/core/GameObject.h"
#include "game/profile/TrailerRecord.h"
#include "game/profile/TraktorInstrumentType.h"

namespace furrow {

// The load body of a trailer: its grain is the load of the profile's record
// of the trailer's kind, shown as a surface between an empty and a full level.
class CargoContainer : public Component {
public:
    static constexpr const char* POPUP_FULL_TRAILER = "Trailer is full!";
    static constexpr int kHiddenLoad = 15; // the surface shows above this

    TraktorInstrumentType type = TraktorInstrumentType::PricepContainer;
    Ref<Transform> upperLevel;
    Ref<Transform> lowerLevel;
    Ref<Transform> currentLevel;

    int ContainerCapacity() const;
    // A load above the maximum is refused with a message; the surface follows either way.
    void SetContainerCapacity(int value);
    int MaxCapacity() const;

    // "type" in a scene file names the component, so the kind goes by another key.
    template <class V> void Fields(V& v) {
        v("trailerType", type);
        v("upperLevel", upperLevel);
        v("lowerLevel", lowerLevel);
        v("currentLevel", currentLevel);
    }
    template <class O> static void Operations(O& o) {
        o("ContainerCapacity", &CargoContainer::ContainerCapacity);
        o("SetContainerCapacity", &CargoContainer::SetContainerCapacity);
        o("MaxCapacity", &CargoContainer::MaxCapacity);
    }

    void Start() override;

private:
    void ShowLoad();

    TrailerRecord _trailer;
};

} // namespace furrow
