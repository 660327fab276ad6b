#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/profile/Agriculture.h"
#include "game/profile/FieldCellInformation.h"
#include "game/profile/FieldState.h"

namespace furrow {

class Field;

// One cell of a field, or a loose pile of cut grass made from the same
// template. Grid cells hear implements through their field's grid; a pile
// has a trigger of its own.
class FieldCell : public Component {
public:
    static constexpr const char* TAG_INSTRUMENT = "Instrument";
    static inline const Tag kInstrumentTag{TAG_INSTRUMENT};
    static constexpr Vector3 vector3NoPlants{1, 0, 1};

    FieldCellInformation cellInfo; // the live state, synchronised into the field's record on save
    Ref<Field> fieldRef;
    float cellScaleY = 0;
    Ref<GameObject> cutGrass;   // the pile of cut grass
    Ref<GameObject> wheatGrass; // the plant; its vertical scale is the growth
    Ref<GameObject> plantedSeed;

    void ChangeStateTo(FieldState state);
    void ChooseSeed(Agriculture seedType);

    // An implement reaching the cell: the current implement kind of the
    // fields controller decides what happens.
    void OnTriggerEnter(Collider& other) override;

    template <class V> void Fields(V& v) {
        v("cellInfo", cellInfo);
        v("fieldRef", fieldRef);
        v("cellScaleY", cellScaleY);
        v("cutGrass", cutGrass);
        v("wheatGrass", wheatGrass);
        v("plantedSeed", plantedSeed);
    }
    template <class O> static void Operations(O& o) {
        o("ChangeStateTo", &FieldCell::ChangeStateTo);
        o("ChooseSeed", &FieldCell::ChooseSeed);
    }

private:
    void Cut(Field& field);
    void Collect(Field& field);
};

} // namespace furrow
