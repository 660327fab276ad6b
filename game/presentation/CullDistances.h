#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace furrow {

// Gives the camera beside it its culling distance per layer (0: its far
// plane), so small things far away are not drawn.
class CullDistances : public Component {
public:
    std::vector<float> distances;

    template <class V> void Fields(V& v) { v("distances", distances); }

    void Start() override;
};

} // namespace furrow
