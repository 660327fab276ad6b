/*
 * Writes position and rotation together on enable, in world space.
 */
#include "game/gameflow/AlignCar.h"

namespace furrow {

void AlignCar::OnEnable() { transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity()); }

} // namespace furrow
