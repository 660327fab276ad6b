#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A waypoint of a drive: reaching it moves the target zone on to newTarget,
// or, at the last one, hides the target arrow.
class Checkpoint : public Component {
public:
    Ref<Transform> newTarget;
    bool reached = false;

    template <class V> void Fields(V& v) {
        v("newTarget", newTarget);
        v("reached", reached);
    }

    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
