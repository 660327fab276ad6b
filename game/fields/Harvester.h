#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The combine: where the piles of cut grass drop behind it.
class Harvester : public Component {
public:
    static inline Ref<Harvester> instance;

    Ref<Transform> ass; // the rear drop point

    template <class V> void Fields(V& v) { v("ass", ass); }

    void Awake() override;
};

} // namespace furrow
