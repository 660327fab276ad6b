/*
 * Runs a Bullet world in fixed steps and keeps it matched with the transforms of the game objects.
 * Registering or changing a collider or body only puts it on a dirty list; Flush then gives each
 * collider its home (a static object, a part of a body's shape, or a trigger that follows a body)
 * and rebuilds the bodies concerned. FixedStep reads moved transforms in, steps, writes poses out
 * and reports contacts, while LateFrame draws interpolated bodies between their last two poses.
 * Transform version counters tell the game's moves from the poses written here. Queries flush
 * first, but do not read moved transforms.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxRay.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace furrow {

namespace {

// Who meets whom. Static triggers never meet each other or static ground,
// which keeps thousands of touching trigger cells free.
constexpr int kDynamicMask = PhysicsWorld::kDynamicGroup | PhysicsWorld::kStaticGroup |
                             PhysicsWorld::kKinematicGroup | PhysicsWorld::kStaticTriggerGroup |
                             PhysicsWorld::kBodyTriggerGroup;
// LayerFilter asks the masks of both sides, so a group must appear in both for a pair to exist.
// Kinematic bodies leave out static and kinematic ones here, as those leave them out in turn.
constexpr int kKinematicMask =
    PhysicsWorld::kDynamicGroup | PhysicsWorld::kStaticTriggerGroup | PhysicsWorld::kBodyTriggerGroup;
constexpr int kStaticMask = PhysicsWorld::kDynamicGroup | PhysicsWorld::kBodyTriggerGroup;
constexpr int kStaticTriggerMask =
    PhysicsWorld::kDynamicGroup | PhysicsWorld::kKinematicGroup | PhysicsWorld::kBodyTriggerGroup;
constexpr int kBodyTriggerMask = kDynamicMask;

// The default ray length is infinite, and an infinite length times a zero direction component
// would give NaN end points, so rays are cut to this length.
constexpr float kMaxRayLength = 1e6f;
// Colliders checked per step for edits made around their setters.
constexpr std::size_t kAuditsPerStep = 64;
// Each body counted here has its shapes and triggers checked too, so the cost grows with the parts
// per body.
constexpr std::size_t kBodyAuditsPerStep = 8;

// Bullet multiplies the two values by default; here 0.6 against 0.2 gives 0.4, not 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Drag as designers know it (v /= 1 + drag dt each step) in Bullet's
// damping form (v *= (1 - d)^dt).
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 1 and dt 0.02 a step should keep 1 / 1.02 = 0.980 of the speed. Raised to 1 / 0.02
    // = 50 that is 0.372 per second, so d is 0.628, and Bullet's 0.372^0.02 gives 0.980 again. The
    // result holds for this dt only.
    float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

// Tells whether a lone shape can serve as the body's shape without a compound around it. A
// quaternion and its negative are the same rotation, so w near -1 counts as no turn just as 1
// does.
bool NearlyIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    // The dot product is near 1 or -1 for equal rotations, since both signs of a quaternion mean
    // the same turn.
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Drops the sign of mirrored axes, so shapes are built with positive sizes and a flip from 2 to -2
// does not count as a rescale.
Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}

// Keeps the order of the rest and ignores a value that is not there. For shapes_ the order
// matters, because it is the order of the compound's children.
template <class T> void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Sleeping static objects then cost nothing; moved ones are updated by hand.
    dynamics_->setForceUpdateAllAabbs(false);
    // Bullet keeps only the pointer, so filter_ must live as long as the pair cache uses it.
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // These two callbacks are globals in Bullet and apply to each Bullet world in the process, not
    // just this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // Bodies can be built by a query before the first step, and their damping already needs a step
    // length.
    stepDt_ = world.fixedDeltaTime();
}

// Empties the Bullet world without deleting what it held. Constraints go first, as they refer to
// bodies, and both loops run from the end because each removal shortens the array.
PhysicsWorld::~PhysicsWorld() {
    // Components have left by now; anything still here is not ours to free.
    for (int i = dynamics_->getNumConstraints() - 1; i >= 0; --i)
        dynamics_->removeConstraint(dynamics_->getConstraint(i));
    for (int i = dynamics_->getNumCollisionObjects() - 1; i >= 0; --i)
        dynamics_->removeCollisionObject(dynamics_->getCollisionObjectArray()[i]);
}

// ---------------------------------------------------------------- frame

void PhysicsWorld::FixedStep(float dt) {
    stepDt_ = dt;
    // Builds what is new or changed before SyncIn walks the lists, so that bodies registered since
    // the last step already take part in this one.
    Flush();
    SyncIn(true);
    // A joint may destroy itself (broken) or build bodies; walk by index.
    for (std::size_t i = 0; i < joints_.size(); ++i)
        joints_[i]->Refresh(*this, dt);
    for (Rigidbody* rb : bodies_) {
        btRigidBody& b = *rb->body_;
        // Taken after the joints have refreshed, since that may still build bodies, and right
        // before the step changes the values. wasActive_ lets a body that falls asleep during the
        // step have its last pose written out.
        rb->preStepVelocity_ = FromBt(b.getLinearVelocity());
        rb->previousPose_ = b.getWorldTransform();
        rb->wasActive_ = b.isActive();
    }
    // Zero substeps makes Bullet advance once by exactly dt, with no time of its own left over for
    // the next call.
    dynamics_->stepSimulation(dt, 0, dt);
    double now = world_.time();
    // A negative stepTime_ means that no step has run yet. The first step then lands on the grid
    // of step times: at 0.05 with dt 0.02 it becomes 0.04, and later steps add dt. The 1e-9 keeps
    // a time just below a grid point through rounding from falling back a whole step.
    stepTime_ = stepTime_ < 0 ? std::floor((now + 1e-9) / dt) * dt : stepTime_ + dt;
    ++stepsThisFrame_;
    // Poses go out before contacts are reported, so callbacks find non-interpolated bodies where
    // this step left them.
    SyncOut();
    contacts_.Update(*dispatcher_);
}

void PhysicsWorld::LateFrame() {
    double now = world_.time();
    if (stepsThisFrame_ > 0 && (stepTime_ > now + 1e-6 || stepTime_ <= now - stepDt_ - 1e-6))
        stepTime_ = std::floor((now + 1e-9) / stepDt_) * stepDt_; // the fixed step length changed
    stepsThisFrame_ = 0;
    if (hasInterpolated_) Interpolate(now);
    // Comes last and also in frames without a step, so listeners see the poses that this frame
    // will show.
    posesWritten.Invoke();
}

void PhysicsWorld::Interpolate(double now) {
    // With the last step at 1.00, a step of 0.02 and now at 1.015, alpha is 0.75: three quarters
    // of the way from the previous pose to the current one. The drawn body thus runs one step
    // behind the simulated one. The clamp stops it from being drawn beyond either pose.
    float alpha = std::clamp(static_cast<float>((now - stepTime_) / stepDt_), 0.0f, 1.0f);
    for (Rigidbody* rb : bodies_) {
        btRigidBody& b = *rb->body_;
        if (rb->interpolation_ != RigidbodyInterpolation::Interpolate || rb->applied_.isKinematic) continue;
        // A body asleep both before and after the step already shows its final pose.
        if (!b.isActive() && !rb->wasActive_) continue;
        // The game has moved it since the last sync; writing now would undo that move before
        // SyncIn could read it.
        if (MovedSinceSynced(*rb)) continue;
        const btTransform& to = b.getWorldTransform();
        btTransform pose(rb->previousPose_.getRotation().slerp(to.getRotation(), alpha),
                         rb->previousPose_.getOrigin().lerp(to.getOrigin(), alpha));
        WritePose(*rb, pose);
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    // No step is about to follow, so moved kinematic bodies are put in place at once instead of
    // travelling there.
    SyncIn(false);
}

// Carries the game's changes into Bullet: first static colliders that moved, then a share of
// checks for edits made without a setter, then the bodies and their parts. What needs a new home,
// shape or setting is only marked along the way, so the lists being walked stay whole, and the
// Flush at the end does the building.
void PhysicsWorld::SyncIn(bool forStep) {
    // Static colliders (thousands of field cells) are not polled: those whose
    // transform moved have said so.
    for (Collider* c : moved_) {
        // Must be cleared along with the list: NoteMoved skips flagged colliders, so a flag left
        // set would lose later moves.
        c->moved_ = false;
        // Moved under a body, or rescaled: it needs a new home or shape.
        if (AbsScale(c->transform()) != c->builtScale_ || OwnerOf(*c))
            MarkDirty(*c);
        else
            PlaceStatic(*c);
    }
    moved_.clear();
    // Edits that went round the setters (layer, shape, flags) are found by a
    // few each step.
    for (std::size_t k = 0; k < std::min(statics_.size(), kAuditsPerStep); ++k) {
        // The cursor goes on from where the last call stopped, so 6400 static colliders are
        // covered in 100 calls. The modulo also brings it back into range after the list has
        // shrunk, and an empty list never gets here.
        auditCursor_ = (auditCursor_ + 1) % statics_.size();
        Collider& c = *statics_[auditCursor_];
        if (EditedAroundSetters(c, false)) {
            MarkDirty(c);
        } else if (int layer = c.gameObject().layer(); layer != c.seenLayer_) {
            c.seenLayer_ = layer;
            // Set before the refresh, because remaking the pairs asks LayerFilter, which reads the
            // layer from this index. No rebuild is needed for a layer alone.
            c.object_->setUserIndex2(layer);
            dynamics_->refreshBroadphaseProxy(c.object_.get());
        }
    }
    for (std::size_t k = 0; k < std::min(bodies_.size(), kBodyAuditsPerStep); ++k) {
        bodyAuditCursor_ = (bodyAuditCursor_ + 1) % bodies_.size();
        Rigidbody& rb = *bodies_[bodyAuditCursor_];
        for (Collider* c : rb.shapes_)
            if (EditedAroundSetters(*c, true)) MarkDirty(*c);
        for (Collider* c : rb.triggers_)
            if (EditedAroundSetters(*c, true)) MarkDirty(*c);
    }

    for (Rigidbody* rb : bodies_) {
        // The Flush below rebuilds the body. Its seenVersion_ is left alone, so a move made along
        // with the new settings still counts as unseen and is not lost.
        if (rb->settings() != rb->applied_) {
            MarkDirty(*rb);
            continue;
        }
        btRigidBody& b = *rb->body_;
        if (int layer = rb->gameObject().layer(); layer != rb->seenLayer_) {
            rb->seenLayer_ = layer;
            b.setUserIndex2(layer);
            dynamics_->refreshBroadphaseProxy(&b);
        }
        const Transform& t = rb->transform();
        bool kinematic = rb->applied_.isKinematic;
        if (t.version() != rb->seenVersion_) {
            rb->seenVersion_ = t.version();
            btTransform pose = BodyFrameFromTransform(*rb);
            if (kinematic && forStep) {
                // It travels there during the step, so that what it pushes or
                // tows sees the motion instead of a jump: Bullet derives the
                // velocity from the interpolation pose, set one move behind.
                const btTransform& from = b.getWorldTransform();
                // Bullet takes a kinematic body's velocity from the way between its interpolation
                // pose and its world pose. Going from x = 2 to x = 5, the interpolation pose is
                // put at 2 * 2 - 5 = -1, so Bullet sees 3 per step, the same as the real move. The
                // rotation is mirrored likewise, by undoing the turn once from the start. The body
                // itself stays at 2 until SyncOut puts it on target_.
                btQuaternion turn = pose.getRotation() * from.getRotation().inverse();
                b.setInterpolationWorldTransform(btTransform(turn.inverse() * from.getRotation(),
                                                             from.getOrigin() * 2 - pose.getOrigin()));
                rb->target_ = pose;
                rb->hasTarget_ = true;
            } else {
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose); // a teleport, not a motion
                rb->previousPose_ = pose;               // nor drawn as one between the steps
                if (!kinematic) b.activate(true);
                dynamics_->updateSingleAabb(&b);
            }
        } else if (kinematic) {
            // After a step of travel the interpolation pose still holds the start of the move
            // while SyncOut has put the body at its end; without this Bullet would read the same
            // motion once more.
            b.setInterpolationWorldTransform(b.getWorldTransform()); // standing still
        }
        // Looks at one part whose transform version changed. The version also changes when the
        // body above it moves, so the pose relative to the body decides whether anything really
        // happened. A new scale or a new owner means a fresh attach; a mere shift is handled in
        // place where possible.
        auto checkChild = [&](Collider* c) {
            const Transform& ct = c->transform();
            if (ct.version() == c->seenVersion_) return;
            c->seenVersion_ = ct.version();
            if (AbsScale(ct) != c->builtScale_ || OwnerOf(*c) != rb) {
                MarkDirty(*c);
                return;
            }
            btTransform local = BodyFrameFromTransform(*rb).inverse() * ColliderFrameFromTransform(*c);
            if (SamePose(local, c->localToBody_)) return;
            c->localToBody_ = local;
            // A part that moves on a body at rest (a swung tube) takes its trigger along.
            if (c->home_ == Collider::Home::BodyTrigger) PlaceBodyTrigger(*c, b.getWorldTransform());
            if (c->home_ != Collider::Home::Compound) return;
            if (rb->compound_ && b.getCollisionShape() == rb->compound_.get()) {
                // Children were added to the compound in the order of shapes_, so the position in
                // that list is also the child index.
                auto idx = std::find(rb->shapes_.begin(), rb->shapes_.end(), c) - rb->shapes_.begin();
                rb->compound_->updateChildTransform(static_cast<int>(idx), local, true);
                dynamics_->updateSingleAabb(&b);
            } else {
                MarkDirty(*rb); // needs a compound now
            }
        };
        // Parts are checked after the body has taken its own pose, since the trigger placement
        // inside uses that pose.
        for (std::size_t i = 0; i < rb->shapes_.size(); ++i)
            checkChild(rb->shapes_[i]);
        for (std::size_t i = 0; i < rb->triggers_.size(); ++i)
            checkChild(rb->triggers_[i]);
        // Triggers of a body are separate Bullet objects that do not move with it by themselves. A
        // sleeping body has not moved, so its triggers can stay where they are.
        if (b.isActive() || rb->applied_.isKinematic)
            for (Collider* c : rb->triggers_)
                PlaceBodyTrigger(*c, b.getWorldTransform());
    }
    Flush();
}

void PhysicsWorld::SyncOut() {
    // Parents are written before bodies below them in the tree, because writing a parent's
    // transform carries its children along.
    if (bodiesUnsorted_) SortBodies();
    for (Rigidbody* rb : bodies_) {
        btRigidBody& b = *rb->body_;
        if (rb->applied_.isKinematic) {
            // The step gave the body its velocity but left it at the start of its move; here it
            // arrives. Its transform needs no write, since the target came from there.
            if (rb->hasTarget_) {
                b.setWorldTransform(rb->target_);
                dynamics_->updateSingleAabb(&b);
                rb->hasTarget_ = false;
            }
            continue;
        }
        if (!b.isActive() && !rb->wasActive_) continue;
        if (MovedSinceSynced(*rb)) continue;
        if (rb->interpolation_ == RigidbodyInterpolation::Interpolate) {
            hasInterpolated_ = true;
            continue; // written each frame in LateFrame
        }
        WritePose(*rb, b.getWorldTransform());
    }
}

// Puts a simulated pose on the object's transform without the write being taken for a move by the
// game at the next sync. Two things would go wrong with a plain write: moves of parts not yet read
// would be marked as seen, and bodies further down the tree would be dragged along. Both are noted
// before the write and dealt with after it.
void PhysicsWorld::WritePose(Rigidbody& rb, const btTransform& bodyPose) {
    Transform& t = rb.transform();
    Quaternion rot = FromBt(bodyPose.getRotation());
    // Bullet's origin is the centre of mass, while the transform has its own. With a centre of (0,
    // 1, 0), scale 2 and no rotation, a body at y = 5 puts the transform at y = 3.
    Vector3 comOffset = rot * Vector3::Scale(t.lossyScale(), rb.applied_.centerOfMass);
    // A part the game moved since the last step (an animated arm, between
    // the steps of an interpolated body) keeps its news for the next step:
    // only what this write changes counts as seen.
    unseenParts_.clear();
    for (const auto* parts : {&rb.shapes_, &rb.triggers_})
        for (Collider* c : *parts)
            if (c->transform().version() != c->seenVersion_) unseenParts_.push_back(c);
    // A body below this one keeps the place its own simulation gave it (a
    // log on a truck's bed rides on the bed, it is not carried as if glued),
    // unless the game moved it or it is kinematic.
    riders_.clear();
    for (const Transform* child : t.children())
        CollectRiders(*child);
    t.SetPositionAndRotation(FromBt(bodyPose.getOrigin()) - comOffset, rot);
    rb.seenVersion_ = t.version();
    // The write above has moved the riders with their parent, so each gets its saved world pose
    // back, and the new version counts as seen.
    for (const Rider& r : riders_) {
        Transform& rt = r.body->transform();
        rt.SetPositionAndRotation(r.position, r.rotation);
        r.body->seenVersion_ = rt.version();
    }
    for (const auto* parts : {&rb.shapes_, &rb.triggers_})
        for (Collider* c : *parts)
            if (std::find(unseenParts_.begin(), unseenParts_.end(), c) == unseenParts_.end())
                c->seenVersion_ = c->transform().version();
}

// Saves the world poses of the nearest simulated bodies below t. A kinematic body, or one the game
// has moved, is not saved and so follows its parent, but the search goes on beneath it.
void PhysicsWorld::CollectRiders(const Transform& t) {
    auto* body = t.gameObject().GetComponent<Rigidbody>();
    if (body && body->registered_ && !body->applied_.isKinematic && !MovedSinceSynced(*body)) {
        riders_.push_back({body, t.position(), t.rotation()});
        return; // what hangs below it follows it
    }
    for (const Transform* child : t.children())
        CollectRiders(*child);
}

// Put somewhere by the game since the body last took or gave its pose (a
// body rebuilt for new settings takes it at the next step): the game's place
// wins over the body's old pose.
bool PhysicsWorld::MovedSinceSynced(const Rigidbody& rb) {
    return rb.transform().version() != rb.seenVersion_;
}

void PhysicsWorld::SortBodies() {
    for (Rigidbody* rb : bodies_)
        rb->depth_ = Depth(rb->transform());
    // The stable sort leaves bodies of equal depth in the order they had, so the update order does
    // not shift between runs of the sort.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;
}

// Compares the collider's present values with those recorded when it was last attached. Callers
// that handle a layer change more cheaply pass false for withLayer.
bool PhysicsWorld::EditedAroundSetters(const Collider& c, bool withLayer) {
    return c.shapeKey() != c.builtKey_ || c.isTrigger_ != c.builtTrigger_ ||
           !(c.material_ == c.builtMaterial_) || (withLayer && c.gameObject().layer() != c.seenLayer_);
}

// ---------------------------------------------------------------- poses

btTransform PhysicsWorld::BodyFrameFromTransform(const Rigidbody& rb) const {
    // The counterpart of WritePose: the body's origin is the centre of mass taken through the
    // transform, scale included. It uses the wanted centre, not the applied one, so after an edit
    // the pose is right for the settings about to be applied.
    const Transform& t = rb.transform();
    return ToBt(t.TransformPoint(rb.centerOfMass_), t.rotation());
}

btTransform PhysicsWorld::ColliderFrameFromTransform(const Collider& c) const {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.ShapeOffset()), t.rotation());
}

void PhysicsWorld::PlaceStatic(Collider& c) {
    c.object_->setWorldTransform(ColliderFrameFromTransform(c));
    // With forced updates of all boxes switched off, Bullet does not refresh the box of a sleeping
    // object, so a moved one has to be refreshed by hand.
    dynamics_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::PlaceBodyTrigger(Collider& c, const btTransform& bodyPose) {
    btCollisionObject& o = *c.object_;
    o.setWorldTransform(bodyPose * c.localToBody_);
    // The trigger sleeps and wakes with its body. A kinematic body is kept from ever sleeping by
    // DISABLE_DEACTIVATION; its trigger gets plain ACTIVE_TAG instead, which can be changed again
    // later.
    int state = c.body_->body_->getActivationState();
    o.forceActivationState(state == DISABLE_DEACTIVATION ? ACTIVE_TAG : state);
    dynamics_->updateSingleAabb(&o);
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::Register(Collider& c) {
    if (c.registered_) return;
    // Set before MarkDirty, which ignores colliders that are not registered. Nothing reaches
    // Bullet until the next Flush.
    c.registered_ = true;
    c.physics_ = this;
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    // A collider left on the list would be attached, or read after its end, by the next Flush.
    if (c.dirty_) {
        EraseValue(dirtyColliders_, &c);
        c.dirty_ = false;
    }
    Detach(c);
    contacts_.Forget(c);
}

void PhysicsWorld::NoteMoved(Collider& c) {
    // The flag keeps the list free of duplicates, however often a collider moves between two
    // syncs.
    if (c.moved_) return;
    c.moved_ = true;
    moved_.push_back(&c);
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.dirty_ || !c.registered_) return;
    c.dirty_ = true;
    dirtyColliders_.push_back(&c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    // Each registration gets a fresh id, so ignore pairs set under an earlier id do not come back
    // with the body.
    rb.id_ = nextBodyId_++;
    if (!rb.body_) {
        // Bullet wants a shape for a body, so this empty one stands in until colliders are
        // attached, and again whenever there are none.
        rb.empty_ = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.empty_.get());
        rb.body_ = std::make_unique<btRigidBody>(info);
        rb.body_->setUserPointer(&rb);
        rb.body_->setUserIndex(kBodyObject);
    }
    rb.body_->setUserIndex3(rb.id_);
    // Makes RebuildBody take the pose from the transform, also for a body that was registered
    // before and still has its old one.
    rb.placed_ = false;
    MarkDirty(rb);
    // Colliders below may move over to this body.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        MarkDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    if (rb.dirty_) {
        EraseValue(dirtyBodies_, &rb);
        rb.dirty_ = false;
    }
    RemoveBodyFromWorld(rb);
    // Its colliders become static, or join a body further up.
    std::vector<Collider*> members = rb.shapes_;
    members.insert(members.end(), rb.triggers_.begin(), rb.triggers_.end());
    for (Collider* c : members) {
        Detach(*c);
        MarkDirty(*c);
    }
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    if (rb.dirty_ || !rb.registered_) return;
    rb.dirty_ = true;
    dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::Register(ConfigurableJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::Unregister(ConfigurableJoint& joint) { EraseValue(joints_, &joint); }

// Works off both dirty lists until they stay empty, since handling an entry can add new ones:
// attaching a part marks its body, and a moved centre of mass marks the body's shapes. Colliders
// go before bodies, so a body that gains ten parts is rebuilt once with all ten.
void PhysicsWorld::Flush() {
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        // The list is taken away first, so marks made during the loop go to a new one instead of
        // changing the list being walked. dirty_ is cleared before the work for the same reason.
        auto colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (Collider* c : colliders) {
            c->dirty_ = false;
            Detach(*c);
            Attach(*c);
        }
        auto bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (Rigidbody* rb : bodies) {
            rb->dirty_ = false;
            RebuildBody(*rb);
        }
    }
}

// Takes a collider out of its present home and leaves it at None, from where Attach can start
// afresh. It keeps its shape and its Bullet object for reuse, and calling it on a collider without
// a home does nothing.
void PhysicsWorld::Detach(Collider& c) {
    switch (c.home_) {
    case Collider::Home::None:
        return;
    case Collider::Home::Static:
        dynamics_->removeCollisionObject(c.object_.get());
        // Swap-remove: scenes unload thousands of cells at once.
        statics_[c.staticIndex_] = statics_.back();
        // The collider moved into the gap must learn its new index, or its own removal later would
        // take out the wrong one. When c is itself the last, both lines change nothing.
        statics_[c.staticIndex_]->staticIndex_ = c.staticIndex_;
        statics_.pop_back();
        c.transform().RemoveObserver(&c);
        // The list holds bare pointers, so the entry must go before the collider does.
        if (c.moved_) {
            EraseValue(moved_, &c);
            c.moved_ = false;
        }
        break;
    case Collider::Home::BodyTrigger:
        dynamics_->removeCollisionObject(c.object_.get());
        EraseValue(c.body_->triggers_, &c);
        break;
    case Collider::Home::Compound:
        EraseValue(c.body_->shapes_, &c);
        MarkDirty(*c.body_);
        break;
    }
    c.home_ = Collider::Home::None;
    c.body_ = nullptr;
}

// Builds the shape anew only when its key, scale or use differs from the last build, and tells
// whether it did. The use matters as well, since a mesh takes another form on a dynamic body than
// on a static one.
bool PhysicsWorld::RebuildShape(Collider& c) {
    Collider::Use use = Collider::Use::Static;
    if (c.body_) use = c.body_->isKinematic_ ? Collider::Use::Moving : Collider::Use::Dynamic;
    Vector3 scale = AbsScale(c.transform());
    Collider::ShapeKey key = c.shapeKey();
    if (c.shape_ && key == c.builtKey_ && scale == c.builtScale_ && use == c.builtUse_) return false;
    c.shape_ = c.BuildShape(scale, use);
    c.builtKey_ = key;
    c.builtScale_ = scale;
    c.builtUse_ = use;
    return true;
}

// Finds the collider's home from the tree as it is now, and records the values that later checks
// compare against. A solid part of a body gets no Bullet object of its own but joins the body's
// shape; a trigger on a body and a collider without a body each become a separate object.
void PhysicsWorld::Attach(Collider& c) {
    if (!c.registered_) return;
    Rigidbody* owner = OwnerOf(c);
    c.body_ = owner;
    RebuildShape(c);
    c.builtTrigger_ = c.isTrigger_;
    c.builtMaterial_ = c.material_;
    c.seenLayer_ = c.gameObject().layer();
    c.seenVersion_ = c.transform().version();
    // The pose relative to the body is taken from the two transforms, so it does not depend on
    // where the simulation has the body at the moment.
    if (owner) c.localToBody_ = BodyFrameFromTransform(*owner).inverse() * ColliderFrameFromTransform(c);

    if (owner && !c.isTrigger_) {
        c.home_ = Collider::Home::Compound;
        owner->shapes_.push_back(&c);
        MarkDirty(*owner);
        return;
    }
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    // Pointer, layer and body id must be in place before the object is added below, because adding
    // it can already form pairs and ask the filter. Id 0 marks a collider without a body.
    o.setUserPointer(&c);
    o.setUserIndex(kColliderObject);
    o.setUserIndex2(c.seenLayer_);
    o.setUserIndex3(owner ? owner->id_ : 0);
    // Without contact response a trigger still produces overlaps to report, but pushes nothing.
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (c.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setFriction(c.material_.friction);
    o.setRestitution(c.material_.bounciness);
    if (owner) {
        c.home_ = Collider::Home::BodyTrigger;
        owner->triggers_.push_back(&c);
        // The simulated pose is preferred, since the transform of an interpolated body shows a
        // place between two steps. Before the body has been placed, the transform is all there is.
        o.setWorldTransform(owner->placed_ ? owner->body_->getWorldTransform() * c.localToBody_
                                           : ColliderFrameFromTransform(c));
        dynamics_->addCollisionObject(&o, kBodyTriggerGroup, kBodyTriggerMask);
    } else {
        c.home_ = Collider::Home::Static;
        // Taken before the push, the size is the index the collider is about to get; Detach relies
        // on it.
        c.staticIndex_ = statics_.size();
        statics_.push_back(&c);
        // The observer is how a static collider's moves become known without polling; Detach
        // removes it again.
        c.transform().AddObserver(&c);
        o.setWorldTransform(ColliderFrameFromTransform(c));
        dynamics_->addCollisionObject(&o, c.isTrigger_ ? kStaticTriggerGroup : kStaticGroup,
                                      c.isTrigger_ ? kStaticTriggerMask : kStaticMask);
        o.forceActivationState(ISLAND_SLEEPING); // static: no AABB update unless moved
    }
}

// Gives the body its shape and settings while it is out of the Bullet world, because its group,
// mass and bounds are read when it is added. inWorld_ stays true meanwhile, which tells
// AddBodyToWorld that this is a return and not a first entry.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    if (!rb.registered_) return;
    btRigidBody& b = *rb.body_;
    if (rb.inWorld_) dynamics_->removeRigidBody(&b);

    // Colliders built for the other kind of body need rebuilding (meshes).
    Collider::Use use = rb.isKinematic_ ? Collider::Use::Moving : Collider::Use::Dynamic;
    for (Collider* c : rb.shapes_)
        if (c->builtUse_ != use) RebuildShape(*c);

    btCollisionShape* shape = rb.empty_.get();
    // One shape lying exactly on the centre of mass can be used directly. A single shape with an
    // offset still needs a compound, since a Bullet body has no other place to keep that offset.
    if (rb.shapes_.size() == 1 && NearlyIdentity(rb.shapes_[0]->localToBody_)) {
        shape = rb.shapes_[0]->shape_.get();
    } else if (!rb.shapes_.empty()) {
        // Above four children the compound keeps a tree to search them by their bounds. ColliderOf
        // and SyncIn count on the child order being that of shapes_.
        rb.compound_ =
            std::make_unique<btCompoundShape>(rb.shapes_.size() > 4, static_cast<int>(rb.shapes_.size()));
        for (Collider* c : rb.shapes_)
            rb.compound_->addChildShape(c->localToBody_, c->shape_.get());
        shape = rb.compound_.get();
    }
    b.setCollisionShape(shape);
    // The old compound is freed only after the body has been given another shape.
    if (shape != rb.compound_.get()) rb.compound_.reset();

    // Worked out before ApplySettings, which overwrites the applied centre this compares with.
    bool comMoved = rb.placed_ && rb.applied_.centerOfMass != rb.centerOfMass_;
    ApplySettings(rb);
    if (!rb.placed_ || comMoved) {
        // An already placed body normally keeps its simulated pose through a rebuild. A new centre
        // of mass moves the body's origin, though, so the pose is then taken from the transform
        // again.
        btTransform pose = BodyFrameFromTransform(rb);
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        rb.previousPose_ = pose; // drawn from here, not from where it last was
        rb.seenVersion_ = rb.transform().version();
        rb.seenLayer_ = rb.gameObject().layer();
        b.setUserIndex2(rb.seenLayer_);
        rb.placed_ = true;
        if (comMoved) // every child's offset from the body changed
            for (Collider* c : rb.shapes_)
                MarkDirty(*c);
    }
    AddBodyToWorld(rb);
    for (Collider* c : rb.triggers_)
        PlaceBodyTrigger(*c, b.getWorldTransform());
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    Rigidbody::Settings s = rb.settings();
    // A kinematic body not yet in the world counts as new, whatever applied_ holds from an earlier
    // time.
    bool becameKinematic = s.isKinematic && (!rb.inWorld_ || !rb.applied_.isKinematic);
    bool becameDynamic = !s.isKinematic && rb.applied_.isKinematic;

    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.isKinematic) {
        b.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        // Mass 0 means an immovable body to Bullet, so very small or negative values are raised to
        // 1e-4.
        float mass = std::max(s.mass, 1e-4f);
        b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        // Bullet treats zero inertia as a body that no torque can turn. A mass of 10 gets an
        // inertia of 1 on each axis here.
        if (inertia.isZero()) inertia = btVector3(1, 1, 1) * mass * 0.1f; // a body without colliders
        b.setMassProps(mass, inertia);
    }
    // Written after setMassProps, which sets or clears the static flag by itself according to the
    // mass; a kinematic body would otherwise keep that flag too.
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    b.setDamping(DampingFor(s.drag, stepDt_), DampingFor(s.angularDrag, stepDt_));
    // Without this flag Bullet would give the body the world's gravity on being added, and
    // useGravity would have no effect.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(s.useGravity && !s.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));

    int c = s.constraints;
    // Bullet scales what forces and impulses do by these factors, so 0 on an axis keeps them from
    // adding speed there.
    b.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    b.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                 c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                 c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    // The threshold is an energy per unit of mass, v * v / 2, while Bullet wants a speed: 0.005
    // becomes the square root of 0.01, that is 0.1. The same number serves for the turning speed.
    float threshold = std::sqrt(2.0f * std::max(s.sleepThreshold, 0.0f));
    b.setSleepingThresholds(threshold, threshold);

    if (s.collisionDetection == CollisionDetectionMode::Continuous) {
        // Sweep a sphere a little smaller than the body's thinnest side.
        btVector3 lo, hi;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half sides of 1, 0.5 and 0.2 give r = 0.2: a step longer than 0.2 is swept, with a
        // sphere of radius 0.15. The floor of 0.01 matters for flat shapes and bodies without
        // colliders, because a threshold of 0 turns sweeping off, as the other branch does.
        float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        b.setCcdMotionThreshold(r);
        b.setCcdSweptSphereRadius(r * 0.75f);
    } else {
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
    }

    // A body has a single friction and bounciness in Bullet, so those of its first shape count for
    // the whole body.
    if (!rb.shapes_.empty()) {
        b.setFriction(rb.shapes_[0]->material_.friction);
        b.setRestitution(rb.shapes_[0]->material_.bounciness);
    }
    if (becameKinematic) {
        // Old velocities and the old interpolation pose are dropped, so the body does not push
        // others with motion left over from its dynamic time.
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else if (becameDynamic || !rb.inWorld_) {
        // A kinematic body holds DISABLE_DEACTIVATION, which the ordinary setter refuses to
        // replace, so the state is forced; from then on the body can fall asleep again.
        b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    // SyncIn compares the wanted settings with this copy to find changes, so it must hold exactly
    // what was applied.
    rb.applied_ = s;
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    bool kinematic = rb.applied_.isKinematic;
    dynamics_->addRigidBody(&b, kinematic ? kKinematicGroup : kDynamicGroup,
                            kinematic ? kKinematicMask : kDynamicMask);
    if (rb.inWorld_) return; // re-added after a rebuild; actions stayed
    rb.inWorld_ = true;
    for (btActionInterface* a : rb.actions_)
        dynamics_->addAction(a);
    bodies_.push_back(&rb);
    // New bodies go to the end of the list whatever their depth, so SyncOut has to sort before it
    // next writes poses.
    bodiesUnsorted_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    btRigidBody& b = *rb.body_;
    // Actions and joints are taken off while the body is still in the world. RebuildBody does not
    // come through here, so both survive a mere change of settings.
    for (btActionInterface* a : rb.actions_)
        dynamics_->removeAction(a);
    // A constraint must not outlive one of its bodies in the world.
    for (ConfigurableJoint* j : joints_)
        j->Release(*this, b);
    dynamics_->removeRigidBody(&b);
    EraseValue(bodies_, &rb);
    rb.inWorld_ = false;
}

// ---------------------------------------------------------------- lookups

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->registered_) return rb;
    return nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    auto& shapes = rb->shapes_;
    if (shapes.empty()) return nullptr;
    // The index names a child only while the compound is in use. With a single direct shape it can
    // be a triangle number instead, and the first shape is the answer; an index out of range, such
    // as -1, ends there too.
    bool compound = rb->compound_ && o->getCollisionShape() == rb->compound_.get();
    if (compound && childIndex >= 0 && childIndex < static_cast<int>(shapes.size()))
        return shapes[static_cast<std::size_t>(childIndex)];
    return shapes.front();
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    // Bodies are kept from following the world's gravity, so each one that uses it has to be told.
    // Sleeping ones are woken, or they would stay put under the new pull until something touched
    // them.
    for (Rigidbody* rb : bodies_) {
        if (!rb->applied_.useGravity || rb->applied_.isKinematic) continue;
        rb->body_->setGravity(ToBt(g));
        rb->body_->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Leaving early when nothing changes saves remaking the pairs of both layers.
    if (filter_.Collides(a, b) == !ignore) return;
    filter_.Set(a, b, !ignore);
    RefreshProxies(a, b);
}

void PhysicsWorld::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    if (filter_.BodiesIgnored(a.id_, b.id_) == ignore) return;
    filter_.SetBodiesIgnored(a.id_, b.id_, ignore);
    // Pairs of a made under the old rule go, and those allowed now come back
    // (its trigger pairs too, within the same step, so triggers see no exit).
    if (a.inWorld_) {
        dynamics_->refreshBroadphaseProxy(a.body_.get());
        a.body_->activate(true);
    }
    // Both bodies are woken, so that one asleep on top of the other falls when the two no longer
    // meet.
    if (b.inWorld_) b.body_->activate(true);
}

bool PhysicsWorld::GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) const {
    return filter_.BodiesIgnored(a.id_, b.id_);
}

void PhysicsWorld::RefreshProxies(int layerA, int layerB) {
    // Existing pairs were made under the old rule; make them again.
    btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    // Layers are read from user index 2, which for a body is the layer of its own object and not
    // of its parts. Waking the objects lets one that rested on a layer now ignored start to fall.
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        int layer = o->getUserIndex2();
        if (layer == layerA || layer == layerB) {
            dynamics_->refreshBroadphaseProxy(o);
            o->activate(true);
        }
    }
}

// ---------------------------------------------------------------- queries

namespace {

// Filters ray hits in two stages: Accepts can turn down a whole object before its shape is tested,
// and Resolve checks the layer of the collider actually hit. The second is needed for bodies,
// whose parts may lie on different layers.
struct RayFilter {
    std::uint32_t mask;
    bool triggers;

    bool Accepts(const btCollisionObject* o) const {
        if (!triggers && !o->hasContactResponse()) return false;
        // A collider of its own is left out before Bullet casts at its shape
        // (a terrain costs most); a body's shapes are told apart per hit.
        if (o->getUserIndex() == PhysicsWorld::kColliderObject)
            return mask &
                   LayerMask::Of(static_cast<const Collider*>(o->getUserPointer())->gameObject().layer());
        return true;
    }
    Collider* Resolve(const btCollisionWorld::LocalRayResult& r) const {
        // Bullet gives no shape info for some shapes; -1 then makes ColliderOf fall back to the
        // first one.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        if (!c || !(mask & LayerMask::Of(c->gameObject().layer()))) return nullptr;
        return c;
    }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, RayFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestRayResultCallback::needsCollision(proxy) &&
               filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.Resolve(r);
        // The fraction is compared only after RefineRayResult has run, so the value it leaves is
        // what competes with the nearest hit so far. Returning the old fraction leaves the search
        // range as it was, and a rejected hit hides nothing behind it.
        if (!c || !RefineRayResult(r, m_rayFromWorld, m_rayToWorld) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        // Set together with the base class's fraction and normal, so the three describe the same
        // hit.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    RayFilter filter;
    Collider* collider = nullptr;
};

// Collects each accepted hit along the ray. Several hits on one collider stay separate entries,
// and they come in Bullet's order, so the caller sorts them.
struct AllRays : btCollisionWorld::RayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, RayFilter f) : from(from), to(to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.Resolve(r);
        if (!c || !RefineRayResult(r, from, to)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // Some shapes report the normal in the object's own frame, and the object's rotation then
        // turns it into the world's.
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, r.m_hitFraction, n});
        return m_closestHitFraction; // keep going: every hit counts
    }
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    btVector3 from, to;
    RayFilter filter;
    std::vector<Hit> hits;
};

RaycastHit MakeHit(Collider* c, Vector3 origin, Vector3 dir, float length, float fraction,
                   const btVector3& normal) {
    RaycastHit h;
    // The fraction counts along the cut length: 0.25 of a ray of 40 is a distance of 10.
    h.distance = fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = FromBt(normal.normalized());
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    return h;
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool queryTriggers) {
    Flush();
    Vector3 dir = direction.normalized();
    float length = std::min(maxDistance, kMaxRayLength);
    // Written as a negation so that a NaN length is turned away as well as zero and negative ones.
    if (dir == Vector3{} || !(length > 0)) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(from, to, {layerMask, queryTriggers});
    dynamics_->rayTest(from, to, cb);
    // A hit counts only with its collider known, since MakeHit reads from it.
    if (!cb.hasHit() || !cb.collider) return std::nullopt;
    return MakeHit(cb.collider, origin, dir, length, cb.m_closestHitFraction, cb.m_hitNormalWorld);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool queryTriggers) {
    Flush();
    std::vector<RaycastHit> out;
    Vector3 dir = direction.normalized();
    float length = std::min(maxDistance, kMaxRayLength);
    if (dir == Vector3{} || !(length > 0)) return out;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRays cb(from, to, {layerMask, queryTriggers});
    dynamics_->rayTest(from, to, cb);
    for (auto& h : cb.hits)
        out.push_back(MakeHit(h.collider, origin, dir, length, h.fraction, h.normal));
    // Bullet reports hits in the order it visits objects, not by distance; equal distances keep
    // that order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                                   bool queryTriggers) {
    Flush();
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it lives only for this call and cannot wake or
    // push a body.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        // As for rays: a collider of its own off the mask is never tested (a
        // sphere against a terrain costs most).
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Bodies go on to the contact test even if their own layer is off the mask, as a
            // single part may still match; addSingleResult decides for each part.
            if (o == probe || o->getUserIndex() != PhysicsWorld::kColliderObject) return true;
            if (!triggers && !o->hasContactResponse()) return false;
            return mask &
                   LayerMask::Of(static_cast<const Collider*>(o->getUserPointer())->gameObject().layer());
        }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are close but still apart, with a positive distance;
            // these are no overlap.
            if (p.getDistance() > 0) return 0;
            // Bullet may hand over the two objects in either order, so the probe is looked up
            // before the other side and its child index are chosen.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            if (!triggers && !other->hasContactResponse()) return 0;
            Collider* c = PhysicsWorld::ColliderOf(other, probeFirst ? index1 : index0);
            if (!c || !(mask & LayerMask::Of(c->gameObject().layer()))) return 0;
            // One collider can yield several contact points but is listed once.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
        const btCollisionObject* probe = nullptr;
        std::uint32_t mask = 0;
        bool triggers = true;
        std::vector<Collider*>* out = nullptr;
    } cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = queryTriggers;
    cb.out = &out;
    // The probe belongs to all groups and accepts all, so only layerMask and queryTriggers limit
    // the result. LayerFilter is not asked, because a contact test does not go through the pair
    // cache.
    cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    dynamics_->contactTest(&probe, cb);
    return out;
}

} // namespace furrow
