#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Gives the wheat plant of a cell its mesh: rows of upright stalk panels
// over the cell, standing on the cell's ground. Every plant of a size
// shares one mesh, so a field draws in a few instanced batches, and a cut
// plant (no height) covers no pixels at all.
class WheatTuft : public Component {
public:
    float width = 1.9f;  // across the cell
    float height = 1.1f; // when ripe
    int rows = 3;        // stalk panels each way

    template <class V> void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("rows", rows);
    }

    void Awake() override;
};

} // namespace furrow
