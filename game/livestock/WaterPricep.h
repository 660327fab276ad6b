#pragma once
#include "engine/core/Component.h"

namespace furrow {

// The water carter: filled to 100 at the water shop, emptied into the tanks.
class WaterPricep : public Component {
public:
    bool full = false; // the carter holds a full load

    float FillingLevel() const { return _fillingLevel; }
    void SetFillingLevel(float value);

    template <class V> void Fields(V& v) {
        v("_fillingLevel", _fillingLevel);
        v("full", full);
    }

private:
    float _fillingLevel = 0;
};

} // namespace furrow
