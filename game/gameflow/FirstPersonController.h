#pragma once
#include "engine/core/GameObject.h"
#include "engine/nav/CharacterController.h"

namespace furrow {

// The character on foot, walking on its character controller: forward and
// back on the vertical axis, turning on the horizontal one (the arrow keys
// and WASD on a desktop, the on-foot stick on a phone), falling when
// nothing is under it.
class FirstPersonController : public Component {
public:
    float walkSpeed = 4;   // metres per second
    float turnSpeed = 120; // degrees per second
    float gravity = 9.81f; // metres per second squared

    template <class V> void Fields(V& v) {
        v("walkSpeed", walkSpeed);
        v("turnSpeed", turnSpeed);
        v("gravity", gravity);
    }

    // Where the character stands after a move; zero fall speed.
    void PlaceAt(Vector3 position, float yaw);

    void Awake() override;
    void Update() override;

private:
    Ref<CharacterController> body_;
    float fallSpeed_ = 0;
};

} // namespace furrow
