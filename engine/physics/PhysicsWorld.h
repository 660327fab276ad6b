#pragma once
#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/RaycastHit.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace furrow {

class World;
class Collider;
class Rigidbody;
class Transform;
class ConfigurableJoint;

// The Bullet world behind the scene's bodies, colliders and joints. One
// Bullet step per fixed step: changes made by the game (new, moved or
// edited colliders and bodies) go in first, simulated poses come out
// after, then trigger and collision callbacks are sent.
class PhysicsWorld : public WorldSystem {
public:
    // Broadphase groups; see the masks in PhysicsWorld.cpp.
    static constexpr int kDynamicGroup = 1, kStaticGroup = 2, kKinematicGroup = 4, kStaticTriggerGroup = 16,
                         kBodyTriggerGroup = 64;
    // Tags in btCollisionObject::getUserIndex(); the user pointer is the
    // Collider or the Rigidbody.
    static constexpr int kColliderObject = 1, kBodyObject = 2;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void LateFrame() override;

    // Raised each frame once bodies show their drawn (interpolated) poses:
    // the moment for cameras that follow them.
    Event<> posesWritten;

    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
    World& world() { return world_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const { return !filter_.Collides(a, b); }
    const LayerFilter& layerFilter() const { return filter_; }
    // The solid parts of two bodies pass through each other (a load carried
    // on a vehicle); their triggers still see each other. The pairs of a are
    // made again.
    void IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore);
    bool GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) const;

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      std::uint32_t layerMask, bool queryTriggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool queryTriggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                         bool queryTriggers);

    // Applies pending additions and edits now (queries do this themselves).
    void Flush();
    // Also takes in transforms moved since the last step.
    void SyncTransforms();

    // The collider behind a Bullet object; childIndex picks a compound child.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Rigidbody* BodyOf(const btCollisionObject* object);

    // ---- used by the components
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    // A static collider's transform moved.
    void NoteMoved(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void MarkDirty(Rigidbody& rb);
    void Register(ConfigurableJoint& joint);
    void Unregister(ConfigurableJoint& joint);

private:
    static Rigidbody* OwnerOf(const Collider& c);
    static bool EditedAroundSetters(const Collider& c, bool withLayer);
    void Detach(Collider& c);
    void Attach(Collider& c);
    bool RebuildShape(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void AddBodyToWorld(Rigidbody& rb);
    void RemoveBodyFromWorld(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb);
    void SortBodies();
    void SyncIn(bool forStep);
    void SyncOut();
    void Interpolate(double now);
    void WritePose(Rigidbody& rb, const btTransform& bodyPose);
    // The bodies below t that move on their own and that the game has not
    // moved since they were last synced, with their world poses.
    void CollectRiders(const Transform& t);
    static bool MovedSinceSynced(const Rigidbody& rb);
    void PlaceStatic(Collider& c);
    void PlaceBodyTrigger(Collider& c, const btTransform& bodyPose);
    btTransform BodyFrameFromTransform(const Rigidbody& rb) const;
    btTransform ColliderFrameFromTransform(const Collider& c) const;
    void RefreshProxies(int layerA, int layerB);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    LayerFilter filter_;
    ContactTracker contacts_;
    Vector3 gravity_{0, -9.81f, 0};

    std::vector<Collider*> statics_;
    std::vector<Collider*> moved_; // statics moved since the last sync
    std::size_t auditCursor_ = 0;
    std::size_t bodyAuditCursor_ = 0;
    std::vector<Rigidbody*> bodies_; // in the world, parents before children
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<ConfigurableJoint*> joints_;
    std::vector<Collider*> unseenParts_; // scratch of WritePose
    struct Rider {
        Rigidbody* body;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Rider> riders_; // scratch of WritePose
    bool bodiesUnsorted_ = false;
    bool hasInterpolated_ = false;
    int nextBodyId_ = 1;
    double stepTime_ = -1; // game time the last step reached
    float stepDt_ = 0.02f;
    int stepsThisFrame_ = 0;
};

} // namespace furrow
