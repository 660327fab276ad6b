#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/profile/TraktorInstrumentType.h"

namespace furrow {

class FieldsController;

// Plays the working animation of the machine at work whenever the fields
// controller reports that the combine's grain count grew.
class VehicleAnimations : public Component {
public:
    static constexpr const char* VEHICLE_WORKS_ANIM_NAME = "VehicleWorks";

    Ref<Animator> _animator;

    template <class V> void Fields(V& v) { v("_animator", _animator); }

    // The combine's own animator for the header, the hitched implement's
    // for any other kind.
    void ApplyAnimation(TraktorInstrumentType type);

    void Start() override;
    void OnDestroy() override;

private:
    Ref<FieldsController> fields_;
};

} // namespace furrow
