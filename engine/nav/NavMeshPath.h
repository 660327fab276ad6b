#pragma once
#include "engine/math/Vector3.h"

#include <vector>

namespace furrow {

enum class NavMeshPathStatus {
    Complete, // the corners end at the target
    Partial,  // the target is out of reach; the corners end as near to it as the mesh allows
    Invalid,  // the start is not on any mesh
};

// A walkable route as the corners where it turns, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    float length() const {
        float sum = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            sum += Vector3::Distance(corners[i - 1], corners[i]);
        return sum;
    }
};

} // namespace furrow
