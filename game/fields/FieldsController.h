#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Terrain.h"

namespace furrow {

// Knows the implements, the fields and the ground they lie on.
class FieldsController : public Component {
public:
    Ref<Terrain> terrain; // the scene's terrain when the designer leaves it empty

    // Copies the live state of every field's cells into its record and the
    // records into the profile's fieldInfos; only in free ride or mission level 1.
    void SaveFields();

    template <class V> void Fields(V& v) { v("terrain", terrain); }

    void Awake() override;
};

} // namespace furrow
