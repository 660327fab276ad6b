#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumBounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class btActionInterface;

namespace furrow {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate };
constexpr EnumBounds<RigidbodyInterpolation> FieldEnumBounds(RigidbodyInterpolation) {
    return {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate};
}
enum class CollisionDetectionMode { Discrete, Continuous };
constexpr EnumBounds<CollisionDetectionMode> FieldEnumBounds(CollisionDetectionMode) {
    return {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous};
}

// Bits of Rigidbody::constraints; positions are frozen along world axes,
// rotations about them.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
};

// A body moved by the physics step (or, when kinematic, by its transform).
// Its colliders are those on its object and below it, down to the next
// object with a Rigidbody of its own.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Keeps the body where it is; a body made kinematic stops.
    void SetIsKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void SetConstraints(int bits);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float energy);
    // In the object's local frame.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // The simulated pose of the object (the transform may show an
    // interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies move there during the next step; others teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Bullet's body, built if changes are pending (vehicles, joints).
    btRigidBody& bulletBody();
    bool inWorld() const { return inWorld_; }
    // Actions (a vehicle) live in the world exactly while this body does.
    void AttachAction(btActionInterface* action);
    void DetachAction(btActionInterface* action);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("useGravity", useGravity_);
        v("isKinematic", isKinematic_);
        v("interpolation", interpolation_);
        v("collisionDetectionMode", collisionDetection_);
        v("constraints", constraints_);
        v("sleepThreshold", sleepThreshold_);
        v("centerOfMass", centerOfMass_);
    }
    template <class O> static void Operations(O& o) {
        o("velocity", &Rigidbody::velocity);
        o("SetVelocity", &Rigidbody::SetVelocity);
        o("angularVelocity", &Rigidbody::angularVelocity);
        o("IsSleeping", &Rigidbody::IsSleeping);
        o("WakeUp", &Rigidbody::WakeUp);
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic;
        int constraints;
        CollisionDetectionMode collisionDetection;
        float sleepThreshold;
        Vector3 centerOfMass;
        bool operator==(const Settings&) const = default;
    };
    Settings settings() const;
    PhysicsWorld& physics() const;
    // Pending changes are applied before the body is touched.
    btRigidBody& ready() const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    int constraints_ = RigidbodyConstraints::None;
    float sleepThreshold_ = 0.005f;
    Vector3 centerOfMass_;

    // Kept by the physics world.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> shapes_;   // solid colliders, in compound child order
    std::vector<Collider*> triggers_; // trigger colliders following the body
    std::vector<btActionInterface*> actions_;
    Settings applied_{};
    int id_ = 0;
    int depth_ = 0;
    int seenLayer_ = 0;
    unsigned seenVersion_ = 0;
    bool registered_ = false;
    bool inWorld_ = false;
    bool dirty_ = false;
    bool placed_ = false;
    bool wasActive_ = false;
    Vector3 preStepVelocity_;
    btTransform previousPose_ = btTransform::getIdentity();
    btTransform target_ = btTransform::getIdentity(); // of a kinematic move in this step
    bool hasTarget_ = false;
};

} // namespace furrow
