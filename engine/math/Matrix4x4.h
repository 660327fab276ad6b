/*
 * Holds a 4x4 transform as 16 floats and declares the operations that build, combine, invert and
 * apply it. Code that touches m directly must keep to the column-major layout that the accessors
 * and GetPosition rely on.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>

namespace furrow {

// Column-major 4x4 matrix: m[column * 4 + row], as GL expects.
struct Matrix4x4 {
    // The default is the identity, which is why identity() can return an empty initialiser.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // GL-style projections (right-handed clip space, depth -1..1).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Indices are not checked and must be 0 to 3; row 0, column 3 is m[12], the x translation.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

} // namespace furrow
