#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A place the player must not drive into: the level is lost there.
class LoseTrigger : public Component {
public:
    template <class V> void Fields(V&) {}

    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
