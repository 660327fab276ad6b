#pragma once
#include "engine/core/GameObject.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCellInformation.h"
#include "game/fields/FieldState.h"

namespace furrow {

// One cell of a field, or a loose pile of cut grass made from the same template.
class FieldCell : public Component {
public:
    FieldCellInformation cellInfo; // the live state, synchronised into the field's record on save
    Ref<Field> fieldRef;
    Ref<GameObject> cutGrass;   // the pile of cut grass
    Ref<GameObject> wheatGrass; // the plant; its vertical scale is the growth

    void ChangeStateTo(FieldState state);

    template <class V> void Fields(V& v) {
        v("fieldRef", fieldRef);
        v("cutGrass", cutGrass);
        v("wheatGrass", wheatGrass);
    }
};

} // namespace furrow
