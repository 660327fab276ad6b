#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Follows a target from behind and above, easing round as it turns and
// climbs. It only moves its own transform; a Camera beside it draws from
// there. A new target (or Snap) places it at once.
class ChaseCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 8;
    float height = 3.5f;       // above the target
    float heightOffset = 1.5f; // where it looks, above the target's origin
    float rotationDamping = 3;
    float heightDamping = 2;

    // Goes straight to the place behind the target on the next follow.
    void Snap() { snap_ = true; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("target", target);
        v("distance", distance);
        v("height", height);
        v("heightOffset", heightOffset);
        v("rotationDamping", rotationDamping);
        v("heightDamping", heightDamping);
    }

private:
    // After the bodies took their drawn poses for this frame.
    void Follow();
    bool snap_ = true;
    const Transform* followed_ = nullptr;
};

} // namespace furrow
