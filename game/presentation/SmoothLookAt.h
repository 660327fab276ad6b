#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Keeps the object turned towards a target, easing round or at once.
class SmoothLookAt : public Component {
public:
    Ref<Transform> target;
    float damping = 6;
    bool smooth = true;
    float minDistance = 10;

    template <class V> void Fields(V& v) {
        v("target", target);
        v("damping", damping);
        v("smooth", smooth);
        v("minDistance", minDistance);
    }

    // After every other update of the frame, so the target has moved.
    void LateUpdate() override;
};

} // namespace furrow
