#pragma once
#include "engine/core/EnumBounds.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

#include <memory>

class btGeneric6DofSpring2Constraint;
class btRigidBody;

namespace furrow {

class PhysicsWorld;

enum class ConfigurableJointMotion { Locked, Limited, Free };
constexpr EnumBounds<ConfigurableJointMotion> FieldEnumBounds(ConfigurableJointMotion) {
    return {ConfigurableJointMotion::Locked, ConfigurableJointMotion::Free};
}

struct SoftJointLimit {
    float limit = 0; // metres, or degrees for the angular limits
    float bounciness = 0;
    float contactDistance = 0;

    template <class V> void Fields(V& v) {
        v("limit", limit);
        v("bounciness", bounciness);
        v("contactDistance", contactDistance);
    }
    bool operator==(const SoftJointLimit&) const = default;
};

// Zero spring: a hard limit.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;

    template <class V> void Fields(V& v) {
        v("spring", spring);
        v("damper", damper);
    }
    bool operator==(const SoftJointLimitSpring&) const = default;
};

struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = Mathf::Infinity;

    template <class V> void Fields(V& v) {
        v("positionSpring", positionSpring);
        v("positionDamper", positionDamper);
        v("maximumForce", maximumForce);
    }
    bool operator==(const JointDrive&) const = default;
};

// Ties the Rigidbody on this object to a connected body, or to its place
// in the world when there is none (also when the connected body is
// destroyed). The joint frame sits at the anchor with its X along axis and
// Y along secondaryAxis; each of the six motions is locked, limited or
// free. The rotation measured is this body's relative to the connected one
// since the moment they were connected. A joint that breaks removes itself.
class ConfigurableJoint : public Component {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 local) { anchor_ = local; }
    // In the connected body's local frame, or the world's without one.
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector3 a) { connectedAnchor_ = a; }
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
    bool broken() const { return broken_; }

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;
    SoftJointLimitSpring linearLimitSpring, angularXLimitSpring, angularYZLimitSpring;
    JointDrive yDrive;
    Vector3 targetPosition;
    float breakForce = Mathf::Infinity;
    bool enableCollision = false;
    // Kept as the data sets it: Bullet's solver has no preprocessing pass,
    // and extra iterations held the tow hitch no closer (3.3 cm either way)
    // while costing the whole island a quarter of a step.
    bool enablePreprocessing = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("connectedBody", connectedBody_);
        v("anchor", anchor_);
        v("connectedAnchor", connectedAnchor_);
        v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
        v("axis", axis);
        v("secondaryAxis", secondaryAxis);
        v("xMotion", xMotion);
        v("yMotion", yMotion);
        v("zMotion", zMotion);
        v("angularXMotion", angularXMotion);
        v("angularYMotion", angularYMotion);
        v("angularZMotion", angularZMotion);
        v("linearLimit", linearLimit);
        v("lowAngularXLimit", lowAngularXLimit);
        v("highAngularXLimit", highAngularXLimit);
        v("angularYLimit", angularYLimit);
        v("angularZLimit", angularZLimit);
        v("linearLimitSpring", linearLimitSpring);
        v("angularXLimitSpring", angularXLimitSpring);
        v("angularYZLimitSpring", angularYZLimitSpring);
        v("yDrive", yDrive);
        v("targetPosition", targetPosition);
        v("breakForce", breakForce);
        v("enableCollision", enableCollision);
        v("enablePreprocessing", enablePreprocessing);
    }

    // ---- used by PhysicsWorld
    // Before each step: (re)connects after changes, applies limits and
    // drives, notices a break.
    void Refresh(PhysicsWorld& physics, float dt);
    // A body is leaving the world: let go of it.
    void Release(PhysicsWorld& physics, const btRigidBody& leaving);

private:
    struct Frame {
        Rigidbody* own;
        Rigidbody* connected;
        Vector3 anchor, connectedAnchor, axis, secondaryAxis;
        bool autoConfigure, enableCollision;
        bool operator==(const Frame&) const = default;
    };
    Frame WantedFrame(Rigidbody* own) const;
    // The limit settings last given to the constraint.
    struct Limits {
        ConfigurableJointMotion motions[6];
        SoftJointLimit linear, lowX, highX, y, z;
        SoftJointLimitSpring linearSpring, xSpring, yzSpring;
        float breakForce;
        float dt;
        bool operator==(const Limits&) const = default;
    };
    Limits WantedLimits(float dt) const;
    void ApplyDrive();
    void Connect(PhysicsWorld& physics, Rigidbody& own, Rigidbody* connected);
    void Disconnect(PhysicsWorld& physics);
    void ApplyLimits(float dt);

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;

    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Frame built_{};
    Limits applied_{};
    bool limitsApplied_ = false;
    bool inWorld_ = false;
    bool hadConnectedBody_ = false;
    bool broken_ = false;
};

} // namespace furrow
