#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// A light object (a crate, a fence board) that a breaker knocks over: it
// becomes a body with one push, once.
class BreakableObject : public Component {
public:
    static constexpr const char* kBreakerTag = "Breaker";
    static constexpr float kMass = 100;
    static constexpr float kAngularDrag = 5;

    float destrucitonForce = 500;
    bool blocked = false;

    template <class V> void Fields(V& v) {
        v("destrucitonForce", destrucitonForce);
        v("blocked", blocked);
    }

    void OnTriggerEnter(Collider& other) override;
};

} // namespace furrow
