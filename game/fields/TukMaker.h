#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The bale maker: where its hay bales drop behind it.
class TukMaker : public Component {
public:
    static inline Ref<TukMaker> instance;

    Ref<Transform> ass; // the rear drop point

    template <class V> void Fields(V& v) { v("ass", ass); }

    void Start() override;
};

} // namespace furrow
