#include "game/timber/BreakableObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace furrow {

void BreakableObject::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kBreakerTag) || blocked) return;
    blocked = true;
    Rigidbody& body = gameObject().AddComponent<Rigidbody>();
    body.SetMass(kMass);
    body.SetAngularDrag(kAngularDrag);
    body.SetIsKinematic(false);
    body.SetUseGravity(true);
    // Away from the breaker, and a little up: knocked over, not pushed into the ground.
    Vector3 away = transform().position() - other.transform().position();
    away.y = 0;
    const Vector3 direction = (away.normalized() + Vector3::up() * 0.3f).normalized();
    body.AddForce(direction * destrucitonForce, ForceMode::Impulse);
}

} // namespace furrow
