#pragma once
#include "engine/core/Component.h"

namespace furrow {

// How far behind and how high the chase camera rides for this vehicle.
class CameraSettings : public Component {
public:
    float distance = 8;
    float height = 3.5f;

    template <class V> void Fields(V& v) {
        v("distance", distance);
        v("height", height);
    }
};

} // namespace furrow
