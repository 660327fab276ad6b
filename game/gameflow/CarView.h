#pragma once
#include "engine/core/GameObject.h"
#include "game/profile/CarType.h"

namespace furrow {

// One drivable player vehicle of the game scene.
class CarView : public Component {
public:
    CarType type = CarType::Traktor;
    Ref<GameObject> view; // switched on, and its controller enabled, while driven

    // "type" names the component itself in data files.
    template <class V> void Fields(V& v) {
        v("carType", type);
        v("view", view);
    }
};

} // namespace furrow
