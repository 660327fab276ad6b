#pragma once
#include "engine/math/Quaternion.h"

namespace furrow {

// A rotation as the save file stores it (a value record: written in place).
// Default is all zero, like the platform's default struct, not the identity.
struct QuaternionSerializer {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    QuaternionSerializer() = default;
    QuaternionSerializer(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit QuaternionSerializer(const Quaternion& rotation) { Fill(rotation); }

    void Fill(const Quaternion& rotation) {
        x = rotation.x;
        y = rotation.y;
        z = rotation.z;
        w = rotation.w;
    }
    Quaternion Q() const { return {x, y, z, w}; }

    bool operator==(const QuaternionSerializer&) const = default;
};

} // namespace furrow
