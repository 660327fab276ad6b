#pragma once
#include "engine/core/GameObject.h"
#include "game/gameflow/CarType.h"

namespace furrow {

// One drivable player vehicle of the game scene.
class CarView : public Component {
public:
    CarType type = CarType::Traktor;
    Ref<GameObject> view; // switched on, and its controller enabled, while driven

    template <class V> void Fields(V& v) {
        v("type", type);
        v("view", view);
    }
};

} // namespace furrow
