#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class Button;
class Scrollbar;
class VehicleController;

// A one-touch switch between forward (automatic gearbox) and reverse for
// the driven vehicle, shown on a two-position scrollbar.
class TowGear : public Component {
public:
    Ref<Scrollbar> gearBoxScrollbar; // 0 forward, 1 reverse
    Ref<Button> gearBoxButton;
    Ref<VehicleController> vehicleController;

    template <class V> void Fields(V& v) {
        v("gearBoxScrollbar", gearBoxScrollbar);
        v("gearBoxButton", gearBoxButton);
    }
    template <class O> static void Operations(O& o) {
        o("SetUpGear", &TowGear::SetUpGear);
        o("ChangeGear", &TowGear::ChangeGear);
    }

    // Takes the driven vehicle and puts it in forward with the automatic gearbox.
    void SetUpGear();
    void ChangeGear(float value);

    void Start() override;
    void OnDestroy() override;

private:
    void Switch();
    bool subscribed_ = false;
};

} // namespace furrow
