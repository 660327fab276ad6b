#pragma once
#include "engine/core/Component.h"

namespace furrow {

// The paddock's water supply; every pig birth takes 30 from it.
class WaterTanks : public Component {
public:
    float FillingLevel() const { return _fillingLevel; }
    // Never below 0.
    void SetFillingLevel(float value);

    template <class V> void Fields(V& v) { v("_fillingLevel", _fillingLevel); }

private:
    float _fillingLevel = 0;
};

} // namespace furrow
