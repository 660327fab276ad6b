#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

#include <vector>

namespace furrow {

// The paddock's water supply; every pig birth takes 30 from it.
class WaterTanks : public Component {
public:
    std::vector<Ref<TextMesh>> indicators; // each shows the level

    float FillingLevel() const { return _fillingLevel; }
    // Never below 0.
    void SetFillingLevel(float value);

    template <class V> void Fields(V& v) {
        v("indicators", indicators);
        v("_fillingLevel", _fillingLevel);
    }
    template <class O> static void Operations(O& o) {
        o("FillingLevel", &WaterTanks::FillingLevel);
        o("SetFillingLevel", &WaterTanks::SetFillingLevel);
    }

private:
    float _fillingLevel = 0;
};

} // namespace furrow
