#pragma once
#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace furrow {

class Collider;
class Rigidbody;
class PhysicsWorld;

// Queries and settings of the current world's physics.
class Physics {
public:
    // Everything but the "Ignore Raycast" layer.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~LayerMask::Of(2);
    static constexpr std::uint32_t kAllLayers = LayerMask::kAll;

    // Empty if nothing is hit, if the direction normalizes to zero or if maxDistance is not above
    // zero. The length is capped at 1e6, so the infinite default still gives a finite ray.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = Mathf::Infinity,
                                             std::uint32_t layerMask = kDefaultRaycastLayers,
                                             bool queryTriggers = true);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = Mathf::Infinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              bool queryTriggers = true);
    // Lists a collider once however many points touch; a radius that is not above zero finds
    // nothing.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                bool queryTriggers = true);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // The solid colliders of two bodies pass through each other; their
    // triggers still see each other.
    static void IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);
    static bool GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Moved transforms reach the queries at the next step, or after this.
    static void SyncTransforms();

private:
    static PhysicsWorld& Current();
};

} // namespace furrow
