#pragma once
#include "engine/math/Vector3.h"

namespace furrow {

// A position as the save file stores it (a value record: written in place).
struct Vector3Serializer {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3Serializer() = default;
    Vector3Serializer(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3Serializer(const Vector3& position) { Fill(position); }

    void Fill(const Vector3& position) {
        x = position.x;
        y = position.y;
        z = position.z;
    }
    Vector3 V3() const { return {x, y, z}; }

    bool operator==(const Vector3Serializer&) const = default;
};

} // namespace furrow
