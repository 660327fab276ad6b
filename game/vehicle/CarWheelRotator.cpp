/*
 * Start pairs meshes with colliders by index, and Update turns each mesh by the speed that Rpm
 * derives from the motion of the collider's rigid body.
 */
#include "game/vehicle/CarWheelRotator.h"

#include "engine/core/Time.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float CarWheelRotator::Rpm(const SphereCollider& wheel) {
    const Rigidbody* body = wheel.attachedRigidbody();
    if (!body) return 0;
    const Transform& t = wheel.transform();
    const Vector3 scale = t.lossyScale();
    // The largest axis scale is used, since a sphere has one radius even when its object is scaled
    // unevenly.
    const float radius =
        wheel.radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (radius <= 0) return 0;
    // Sideways sliding adds nothing, and reversing gives a negative speed.
    const float along = Vector3::Dot(body->GetPointVelocity(t.position()), body->transform().forward());
    // A radius of 0.5 has a circumference of about 3.14, so 3.14 metres per second gives 60.
    return along / (2 * Mathf::PI * radius) * 60;
}

void CarWheelRotator::Start() {
    if (WheelsWithoutSteer.size() != wheelColliders.size())
        Log::Warning("CarWheelRotator: " + gameObject().name() + " lists " +
                     std::to_string(WheelsWithoutSteer.size()) + " wheels and " +
                     std::to_string(wheelColliders.size()) + " wheel colliders");
    _wheelsWithoutSteer.clear();
    for (std::size_t i = 0; i < WheelsWithoutSteer.size() && i < wheelColliders.size(); ++i)
        _wheelsWithoutSteer.emplace_back(WheelsWithoutSteer[i], wheelColliders[i]);
}

void CarWheelRotator::Update() {
    const float dt = Time::deltaTime();
    for (auto& [mesh, wheel] : _wheelsWithoutSteer)
        if (mesh && wheel) mesh->Rotate(Vector3::right(), Rpm(*wheel) / 60 * 360 * dt);
}

} // namespace furrow
