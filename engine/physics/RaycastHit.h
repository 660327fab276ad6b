/*
 * Carries one query hit by value; both pointers stay null until filled in.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace furrow {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

} // namespace furrow
