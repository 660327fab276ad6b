#include "game/vehicle/JCB.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/JCBController.h"

namespace furrow {

bool JCB::Loadable(const Collider& other) {
    // Asked of every contact every frame: tags compared as numbers.
    static const Tag hay{kHayTag}, feed{kFeedTag};
    return other.CompareTag(hay) || other.CompareTag(feed);
}

void JCB::Start() {
    if (!jsbController) jsbController = gameObject().world().FindObjectOfType<JCBController>();
}

void JCB::OnTriggerEnter(Collider& other) {
    if (!Loadable(other)) return;
    hayConnect = true;
    hayRigidbody = other.attachedRigidbody();
}

void JCB::OnTriggerStay(Collider& other) {
    if (!Loadable(other)) {
        hayConnect = false;
        return;
    }
    Rigidbody* load = hayRigidbody.get();
    if (!load || !jsbController) return;
    if (jsbController->BucketUp())
        Hold(*load);
    else if (jsbController->BucketMoving())
        Release(*load);
}

// The held bale is forgotten once it is out of the bucket: otherwise
// another bale touching the bucket would lift it from wherever it lies.
void JCB::OnTriggerExit(Collider& other) {
    if (!hayRigidbody || other.attachedRigidbody() != hayRigidbody.get()) return;
    if (hayRigidbody->transform().parent() == &transform()) return; // carried: it moves with the volume
    hayConnect = false;
    hayRigidbody = nullptr;
}

void JCB::Hold(Rigidbody& load) {
    if (load.transform().parent() != &transform()) {
        loadParent_ = load.transform().parent();
        load.transform().SetParent(&transform());
    }
    if (load.isKinematic()) return;
    load.SetIsKinematic(true);
    // Carried inside the bucket, the bale must not push the loader that carries it.
    if (Rigidbody* loader = GetComponentInParent<Rigidbody>()) Physics::IgnoreCollision(load, *loader);
}

// Put down where it came from, so that the farm's bales stay in their group.
void JCB::Release(Rigidbody& load) {
    if (load.transform().parent() == &transform()) load.transform().SetParent(loadParent_.get());
    if (!load.isKinematic()) return;
    load.SetIsKinematic(false);
    if (Rigidbody* loader = GetComponentInParent<Rigidbody>()) Physics::IgnoreCollision(load, *loader, false);
}

} // namespace furrow
