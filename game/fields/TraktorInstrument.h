#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/profile/TraktorInstrumentType.h"

namespace furrow {

// A machine a vehicle works with: a trailer or towed tool on a joint, or a
// tool mounted on the vehicle that becomes current when switched on with it.
class TraktorInstrument : public Component {
public:
    TraktorInstrumentType type = TraktorInstrumentType::Harvester;
    // The joint's connected anchor as the designer set it; every hitch restores it.
    Vector3 jointConnectedAnchorSettings;

    // "type" in a scene file names the component, so the kind goes by another key.
    template <class V> void Fields(V& v) {
        v("instrumentType", type);
        v("jointConnectedAnchorSettings", jointConnectedAnchorSettings);
    }

    void Start() override;
    void OnEnable() override;

private:
    Routine BecomeCurrentIfMounted();
};

} // namespace furrow
