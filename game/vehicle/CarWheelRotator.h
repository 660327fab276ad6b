#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

#include <utility>
#include <vector>

namespace furrow {

// Turns the wheel meshes of a machine that rolls on plain wheel colliders
// (a trailer or implement): each mesh turns about its own x axis as fast as
// its collider rolls over the ground.
class CarWheelRotator : public Component {
public:
    std::vector<Ref<Transform>> WheelsWithoutSteer;
    std::vector<Ref<SphereCollider>> wheelColliders; // same order as the meshes

    template <class V> void Fields(V& v) {
        v("WheelsWithoutSteer", WheelsWithoutSteer);
        v("wheelColliders", wheelColliders);
    }

    // Revolutions per minute of a wheel collider, positive rolling forward.
    static float Rpm(const SphereCollider& wheel);

    void Start() override;
    void Update() override;

private:
    // Each mesh with its collider, as far as both lists go.
    std::vector<std::pair<Ref<Transform>, Ref<SphereCollider>>> _wheelsWithoutSteer;
};

} // namespace furrow
