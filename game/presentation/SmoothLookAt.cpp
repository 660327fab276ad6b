/*
 * Turns the object after its target each frame, and leaves it alone without one.
 */
#include "game/presentation/SmoothLookAt.h"

#include "engine/core/Time.h"

namespace furrow {

void SmoothLookAt::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    Vector3 to = t->position() - transform().position();
    if (smooth) {
        Quaternion look = Quaternion::LookRotation(to);
        // At damping 6 and 1/60 s, a frame covers a tenth of the remaining turn.
        transform().SetRotation(Quaternion::Slerp(transform().rotation(), look, Time::deltaTime() * damping));
    } else {
        transform().SetRotation(Quaternion::FromToRotation(Vector3{0, 0, -1}, to.normalized()));
    }
}

} // namespace furrow
