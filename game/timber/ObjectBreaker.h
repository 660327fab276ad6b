#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class Button;
class Collider;

// The push bar of a heavy vehicle: a standing tree it meets comes down as
// one body for a few seconds, then lies where it fell. Tagged "Breaker",
// it also knocks light objects over.
class ObjectBreaker : public Component {
public:
    static constexpr const char* COLLIDERTAG = "Tree";
    static constexpr float kTreeMass = 2000;
    static constexpr double kFallTime = 5; // game seconds

    Ref<Button> winchButtonClose;

    template <class V> void Fields(V& v) { v("winchButtonClose", winchButtonClose); }

    void OnTriggerEnter(Collider& other) override;

private:
    Routine SettleTree(Ref<GameObject> tree, Ref<Collider> collider);
};

} // namespace furrow
