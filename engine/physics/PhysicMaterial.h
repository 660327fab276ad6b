#pragma once

namespace furrow {

// Surface response of a collider. Two touching surfaces use the average of
// their values.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0;

    template <class V> void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    bool operator==(const PhysicMaterial&) const = default;
};

} // namespace furrow
