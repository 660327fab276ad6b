#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace furrow {

// The water carter: filled to 100 at the water shop, emptied into the tanks.
class WaterPricep : public Component {
public:
    bool full = false; // the carter holds a full load
    Ref<TextMesh> indicator;

    float FillingLevel() const { return _fillingLevel; }
    // The carter's own label and the water-carter panel show the level.
    void SetFillingLevel(float value);

    // Water missions start with a full carter.
    void Start() override;

    template <class V> void Fields(V& v) {
        v("_fillingLevel", _fillingLevel);
        v("full", full);
        v("indicator", indicator);
    }
    template <class O> static void Operations(O& o) {
        o("FillingLevel", &WaterPricep::FillingLevel);
        o("SetFillingLevel", &WaterPricep::SetFillingLevel);
    }

private:
    float _fillingLevel = 0;
};

} // namespace furrow
