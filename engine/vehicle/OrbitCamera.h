#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace furrow {

// Circles a target at a distance, turned by dragging (mouse or one finger)
// or by Orbit. Added to a camera that is already placed, it starts from the
// direction it sees the target from.
class OrbitCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 10;
    float xSpeed = 0.25f; // degrees per pixel dragged
    float ySpeed = 0.25f;
    float yMinLimit = -10; // degrees of pitch
    float yMaxLimit = 80;
    bool readInput = true;

    void Orbit(float yawDegrees, float pitchDegrees);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V> void Fields(V& v) {
        v("target", target);
        v("distance", distance);
        v("xSpeed", xSpeed);
        v("ySpeed", ySpeed);
        v("yMinLimit", yMinLimit);
        v("yMaxLimit", yMaxLimit);
        v("readInput", readInput);
    }

private:
    void Follow();
    void TakeCurrentView();
    float yaw_ = 0, pitch_ = 20;
    bool placed_ = false;
    bool dragging_ = false;
    Vector2 lastPointer_;
};

} // namespace furrow
