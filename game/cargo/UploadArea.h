#pragma once
#include "engine/core/GameObject.h"
#include "game/fields/TraktorInstrument.h"

namespace furrow {

// The feed mixer's loading zone: a hay bale or feed package that comes in
// is handed to the mixer.
class UploadArea : public Component {
public:
    Ref<TraktorInstrument> instrument; // the mixer; its object carries the KUHN

    template <class V> void Fields(V& v) { v("instrument", instrument); }

    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
