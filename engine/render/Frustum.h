#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <array>

namespace furrow {

// The six planes of a view-projection matrix, for culling bounding spheres.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    bool Intersects(Vector3 center, float radius) const;

private:
    std::array<Vector4, 6> planes_;
};

} // namespace furrow
