#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gmock/gmock.h>

namespace furrow::testing {

MATCHER_P2(VectorNear, expected, tolerance, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return (arg - expected).magnitude() <= tolerance;
}

// The same rotation, to about 0.03 degrees: both turn the axes alike (so q
// and -q count as one).
MATCHER_P(SameRotation, expected, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ", " << arg.w << ")";
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        if ((arg * axis - expected * axis).magnitude() > 5e-4f) return false;
    return true;
}

} // namespace furrow::testing
