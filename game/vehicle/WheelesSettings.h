#pragma once
#include "engine/core/Component.h"
#include "game/vehicle/Wheeles.h"

namespace furrow {

// How a trailer's wheel is set up: its axle and where its joint is anchored.
// Designers' data; the game reads neither.
class WheelesSettings : public Component {
public:
    Wheeles wheeles = Wheeles::Back;
    float connectedAnchor = 0;

    template <class V> void Fields(V& v) {
        v("wheeles", wheeles);
        v("connectedAnchor", connectedAnchor);
    }
};

} // namespace furrow
