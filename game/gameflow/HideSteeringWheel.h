/*
 * Offers the scene two operations without arguments, registered by name, which both end in the
 * private Show, so the test for a missing image is made in one place.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace furrow {

// Shows or hides the in-game steering-wheel picture.
class HideSteeringWheel : public Component {
public:
    Ref<Image> steeringWheelImage;

    template <class V> void Fields(V& v) { v("steeringWheelImage", steeringWheelImage); }
    template <class O> static void Operations(O& o) {
        o("SetActive", &HideSteeringWheel::SetActive);
        o("SetInactive", &HideSteeringWheel::SetInactive);
    }

    void SetActive() { Show(true); }
    void SetInactive() { Show(false); }

private:
    void Show(bool shown);
};

} // namespace furrow
