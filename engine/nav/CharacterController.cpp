#include "engine/nav/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;
// Shorter motions count as none, which also keeps Slide from dividing by a length near zero.
constexpr float kMinMove = 1e-5f;
constexpr float kTerrainContact = 1e-3f; // this close above the grid counts as standing on it
constexpr float kEdgeProbe = 0.01f;

// What stops the capsule: solid colliders on colliding layers, but not its
// own, nor the terrain's (the grid gives the ground).
bool Blocks(const btCollisionObject* o, const GameObject& self, const LayerFilter& filter) {
    if (!o->hasContactResponse()) return false;
    Collider* c = PhysicsWorld::ColliderOf(o, -1);
    if (!c || ComponentCast<TerrainCollider>(c)) return false;
    Rigidbody* body = PhysicsWorld::BodyOf(o);
    const GameObject& owner = body ? body->gameObject() : c->gameObject();
    if (owner.transform().IsChildOf(self.transform())) return false;
    return filter.Collides(self.layer(), o->getUserIndex2());
}

// Keeps the closest blocking hit of one capsule sweep. It holds references, so it must not outlive
// the call that made it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const GameObject& self,
                  const LayerFilter& filter)
        : ClosestConvexResultCallback(from, to), self(self), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Bullet may give the normal in the hit object's space, but the comparison with the
        // sweep's direction needs world space.
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface touched at the start does not hold back a move away from it.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const GameObject& self;
    const LayerFilter& filter;
};

// An upright capsule (another character, a pig) as a centre, the half
// length of its segment and a radius; Bullet's convex cast against it is
// the controller's main cost in a crowd, and upright it has a closed form.
struct Upright {
    btVector3 centre;
    btScalar half, radius;
};

std::optional<Upright> UprightCapsule(const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    btTransform frame = o.getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return std::nullopt;
        frame = frame * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
    }
    if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return std::nullopt;
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    if (capsule->getUpAxis() != 1 || frame.getBasis().getColumn(1).y() < 1 - 1e-6f) return std::nullopt;
    return Upright{frame.getOrigin(), capsule->getHalfHeight(), capsule->getRadius()};
}

// The earliest fraction of the move at which the moving capsule touches the
// other: a point moving against their Minkowski sum, a capsule of the summed
// radii and half lengths. A start in contact is a hit at 0.
std::optional<btScalar> FirstTouch(btVector3 p, const btVector3& d, btScalar half, btScalar radius) {
    auto outside = [&](btVector3 q) {
        btScalar over = std::max(std::abs(q.y()) - half, btScalar(0));
        return q.x() * q.x() + q.z() * q.z() + over * over > radius * radius;
    };
    if (!outside(p)) return btScalar(0);
    // The smaller root in [0, 1] of |q + t e|^2 = radius^2, over the chosen axes.
    auto enter = [&](btVector3 q, btVector3 e) -> std::optional<btScalar> {
        const btScalar a = e.dot(e), b = 2 * q.dot(e), c = q.dot(q) - radius * radius;
        const btScalar disc = b * b - 4 * a * c;
        if (a < 1e-12f || disc < 0) return std::nullopt;
        const btScalar t = (-b - std::sqrt(disc)) / (2 * a);
        if (t < 0 || t > 1) return std::nullopt;
        return t;
    };
    std::optional<btScalar> first;
    auto keep = [&first](std::optional<btScalar> t) {
        if (t && (!first || *t < *first)) first = t;
    };
    const btVector3 flat(1, 0, 1);
    if (auto t = enter(p * flat, d * flat); t && std::abs(p.y() + *t * d.y()) <= half) keep(t);
    for (btScalar end : {half, -half}) {
        const btVector3 q = p - btVector3(0, end, 0);
        auto t = enter(q, d);
        if (t && (q.y() + *t * d.y()) * end >= 0) keep(t);
    }
    return first;
}

// Bullet's sweep over the broadphase, with upright capsules taken in
// closed form and every other shape through Bullet's convex cast.
struct SweepVisit : btBroadphaseRayCallback {
    SweepVisit(const btCapsuleShape& shape, const btTransform& from, const btTransform& to,
               btCollisionWorld::ClosestConvexResultCallback& result)
        : shape(shape), from(from), to(to), result(result) {
        const btVector3 move = to.getOrigin() - from.getOrigin();
        const btVector3 dir = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(move);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        if (auto other = UprightCapsule(*o))
            Touch(*o, *other);
        else
            btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                                o->getWorldTransform(), result, 0);
        return true;
    }
    void Touch(const btCollisionObject& o, const Upright& other) {
        const btVector3 move = to.getOrigin() - from.getOrigin();
        const btVector3 start = from.getOrigin() - other.centre;
        auto t =
            FirstTouch(start, move, shape.getHalfHeight() + other.half, shape.getRadius() + other.radius);
        if (!t || *t >= result.m_closestHitFraction) return;
        const btVector3 at = start + move * *t;
        const btScalar reach = shape.getHalfHeight() + other.half;
        btVector3 normal = at - btVector3(0, std::clamp(at.y(), -reach, reach), 0);
        if (normal.fuzzyZero()) return; // centres on one axis: no side to be pushed to
        normal.normalize();
        const btVector3 point = other.centre + btVector3(0, std::clamp(at.y(), -other.half, other.half), 0) +
                                normal * other.radius;
        btCollisionWorld::LocalConvexResult hit(&o, nullptr, normal, point, *t);
        result.addSingleResult(hit, true);
    }
    const btCapsuleShape& shape;
    const btTransform &from, &to;
    btCollisionWorld::ClosestConvexResultCallback& result;
};

// The deepest overlap of the probe, as the way out of it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& probe, const GameObject& self, const LayerFilter& filter)
        : probe(probe), self(self), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative in an overlap. As depth starts at 0, points that merely
        // touch or are still apart are passed over.
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        depth = d;
        // The normal points from the second object to the first.
        out = a->getCollisionObject() == &probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const btCollisionObject& probe;
    const GameObject& self;
    const LayerFilter& filter;
    float depth = 0;
    btVector3 out{0, 0, 0};
};

// Bullet's overlap test over the broadphase, upright capsules in closed
// form: two vertical segments are as near as their axes across, and their
// ends apart.
struct OverlapVisit : btBroadphaseAabbCallback {
    OverlapVisit(btCollisionWorld& world, btCollisionObject& probe, const btCapsuleShape& shape,
                 OverlapCallback& result)
        : world(world), probe(probe), shape(shape), result(result) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == &probe || !result.needsCollision(o->getBroadphaseHandle())) return true;
        if (auto other = UprightCapsule(*o))
            Touch(*other);
        else
            world.contactPairTest(&probe, o, result);
        return true;
    }
    void Touch(const Upright& other) {
        const btVector3 apart = probe.getWorldTransform().getOrigin() - other.centre;
        const btScalar gap = std::max(std::abs(apart.y()) - shape.getHalfHeight() - other.half, btScalar(0));
        const btVector3 out(apart.x(), apart.y() < 0 ? -gap : gap, apart.z());
        const btScalar depth = shape.getRadius() + other.radius - out.length();
        if (depth <= result.depth || out.fuzzyZero()) return;
        result.depth = depth;
        result.out = out.normalized();
    }
    btCollisionWorld& world;
    btCollisionObject& probe;
    const btCapsuleShape& shape;
    OverlapCallback& result;
};

// Uses the same filter as the sweep, so a ray cannot find a face on something the capsule would
// pass through.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const GameObject& self, const LayerFilter& filter)
        : ClosestRayResultCallback(from, to), self(self), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, filter);
    }
    const GameObject& self;
    const LayerFilter& filter;
};

float GroundOf(const Terrain& t, Vector3 p) { return t.transform().position().y + t.SampleHeight(p); }

// Takes the point into the terrain's own axes and tests it against a footprint that starts at the
// terrain's origin; size.y is the extent along local z. Height is ignored, so a point far above or
// below still counts.
bool Contains(const Terrain& t, Vector3 p) {
    const Transform& tr = t.transform();
    Vector3 local = Quaternion::Inverse(tr.rotation()) * (p - tr.position());
    Vector2 size = t.size();
    return local.x >= 0 && local.z >= 0 && local.x <= size.x && local.z <= size.y;
}

} // namespace

// Constructor and destructor are defined here because the header only declares the Bullet types
// that its unique_ptrs must delete.
CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

// A height below two radii acts as a sphere: radius 0.5 with height 0.6 gives 0.5, not 0.3.
float CharacterController::halfHeight() const { return std::max(height_, 2 * radius_) * 0.5f; }

// The y of a unit normal is the cosine of the slope. With a limit of 45 degrees the bound is about
// 0.707, so a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not. The small
// tolerance admits slopes right at the limit.
bool CharacterController::Walkable(Vector3 normal) const {
    return normal.y >= std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
}

int CharacterController::Classify(Vector3 normal) const {
    if (Walkable(normal)) return CollisionFlags::Below;
    if (Walkable(-normal)) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

// Rebuilds the capsule only when radius or height has changed since the last build. Sweep and
// PushOut use shape_ and probe_ unchecked, so this has to run before them.
void CharacterController::MakeShape() {
    if (shape_ && shapeRadius_ == radius_ && shapeHeight_ == height_) return;
    float r = std::max(radius_, 0.01f);
    // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 make a middle part of
    // 1.
    shape_ = std::make_unique<btCapsuleShape>(r, std::max(height_ - 2 * r, 0.0f));
    if (!probe_) probe_ = std::make_unique<btCollisionObject>();
    // Assigning shape_ freed the shape the probe used before, so the probe must get the new one
    // before any test.
    probe_->setCollisionShape(shape_.get());
    // The values are stored as set, not as clamped; otherwise a tiny radius would cause a rebuild
    // on every move.
    shapeRadius_ = radius_;
    shapeHeight_ = height_;
}

std::optional<CharacterController::Hit> CharacterController::Sweep(PhysicsWorld& physics, Vector3 from,
                                                                   Vector3 motion) const {
    float length = motion.magnitude();
    if (length < kMinMove) return std::nullopt;
    btTransform a = ToBt(from, Quaternion::identity()), b = ToBt(from + motion, Quaternion::identity());
    SweepCallback cb(a.getOrigin(), b.getOrigin(), gameObject(), physics.layerFilter());
    btVector3 low, high;
    shape_->getAabb(a, low, high);
    low -= a.getOrigin();
    high -= a.getOrigin();
    SweepVisit visit(*shape_, a, b, cb);
    physics.bullet().getBroadphase()->rayTest(a.getOrigin(), b.getOrigin(), visit, low, high);
    if (!cb.hasHit()) return std::nullopt;
    return Hit{cb.m_closestHitFraction * length, FromBt(cb.m_hitNormalWorld).normalized(),
               FromBt(cb.m_hitPointWorld)};
}

Vector3 CharacterController::SurfaceAt(PhysicsWorld& physics, const Hit& hit, Vector3 c) const {
    if (Walkable(hit.normal)) return hit.normal;
    // On an edge the sweep's normal leans towards the capsule; the face just
    // beyond the edge is what the feet would stand on. Rays that start within
    // a shape's margin miss it, so this one starts at the capsule's middle.
    Vector3 beyond = Vector3{hit.point.x - c.x, 0, hit.point.z - c.z}.normalized() * kEdgeProbe;
    Vector3 probe = hit.point + beyond;
    // The ray ends slightly below the touched point so that it crosses a face level with the edge.
    btVector3 from = ToBt({probe.x, c.y, probe.z}), to = ToBt(probe - Vector3{0, kEdgeProbe, 0});
    RayCallback cb(from, to, gameObject(), physics.layerFilter());
    physics.bullet().rayTest(from, to, cb);
    if (!cb.hasHit()) return hit.normal;
    Vector3 face = FromBt(cb.m_hitNormalWorld).normalized();
    // A steep face does not replace the sweep's normal, so the caller still sees ground it cannot
    // stand on.
    return Walkable(face) ? face : hit.normal;
}

Vector3 CharacterController::PushOut(PhysicsWorld& physics, Vector3 c) {
    for (int i = 0; i < kMaxPushes; ++i) {
        probe_->setWorldTransform(ToBt(c, Quaternion::identity()));
        OverlapCallback cb(*probe_, gameObject(), physics.layerFilter());
        btVector3 low, high;
        shape_->getAabb(probe_->getWorldTransform(), low, high);
        OverlapVisit visit(physics.bullet(), *probe_, *shape_, cb);
        physics.bullet().getBroadphase()->aabbTest(low, high, visit);
        if (cb.depth <= 0) break;
        Vector3 out = FromBt(cb.out);
        c += out * (cb.depth + skinWidth_);
        flags_ |= Classify(out);
    }
    return c;
}

float CharacterController::Rise(PhysicsWorld& physics, Vector3& c, float distance) {
    auto hit = Sweep(physics, c, {0, distance, 0});
    // Stops a skin width short of the ceiling: a hit at 0.25 with a skin of 0.02 allows 0.23. The
    // floor of 0 prevents a downward move when the gap is already smaller than the skin.
    float moved = hit ? std::max(hit->distance - skinWidth_, 0.0f) : distance;
    c.y += moved;
    return moved;
}

// Goes up to each obstacle and carries on with the rest of the motion projected onto its surface,
// for at most kMaxSlides hits. A motion of 1 that hits at 0.42 with a skin of 0.02 travels 0.4 and
// projects the other 0.6.
Vector3 CharacterController::Slide(PhysicsWorld& physics, Vector3 c, Vector3 motion) {
    const Vector3 wanted = motion;
    for (int i = 0; i < kMaxSlides && motion.magnitude() >= kMinMove; ++i) {
        auto hit = Sweep(physics, c, motion);
        if (!hit) return c + motion;
        float length = motion.magnitude();
        float travel = std::max(hit->distance - skinWidth_, 0.0f);
        c += motion * (travel / length);
        Vector3 rest = motion * (1 - travel / length);
        int touched = Classify(hit->normal);
        flags_ |= touched;
        // Up a walkable ramp; walking, along a wall without climbing it.
        Vector3 plane = hit->normal;
        if (touched != CollisionFlags::Below && wanted.y == 0) {
            Vector3 flat{plane.x, 0, plane.z};
            // A nearly vertical normal has no usable horizontal part, so it is kept whole.
            if (flat.sqrMagnitude() > 1e-6f) plane = flat.normalized();
        }
        motion = Vector3::ProjectOnPlane(rest, plane);
        if (Vector3::Dot(motion, wanted) <= 0) break; // wedged in a corner
    }
    return c;
}

std::optional<float> CharacterController::Descend(PhysicsWorld& physics, Vector3& c, float distance,
                                                  float snap) {
    auto hit = Sweep(physics, c, {0, -(distance + snap), 0});
    if (!hit) {
        c.y -= distance;
        return std::nullopt;
    }
    float travel = std::max(hit->distance - skinWidth_, 0.0f);
    if (Walkable(SurfaceAt(physics, *hit, c))) {
        c.y -= travel;
        flags_ |= CollisionFlags::Below;
        grounded_ = true;
        return hit->point.y;
    }
    if (hit->distance > distance + skinWidth_) { // steep ground only within the snap: let go
        c.y -= distance;
        return std::nullopt;
    }
    // Too steep to stand on: slide down it.
    c.y -= travel;
    flags_ |= CollisionFlags::Sides;
    // travel is no greater than distance here, so the remaining motion points down or is zero.
    c = Slide(physics, c, {0, travel - distance, 0});
    return std::nullopt;
}

// Reuses the last terrain while it is enabled and still contains p, and otherwise searches the
// world. A failed search is remembered by frame number, so a character off all terrain pays for
// one search a frame.
const Terrain* CharacterController::TerrainUnder(Vector3 p) {
    if (const Terrain* t = terrain_.get(); t && t->isActiveAndEnabled() && Contains(*t, p)) return t;
    World& world = gameObject().world();
    if (terrainSearchFrame_ == world.frameCount()) return nullptr; // searched in vain this frame
    terrainSearchFrame_ = world.frameCount();
    const LayerFilter& filter = world.Get<PhysicsWorld>().layerFilter();
    terrain_.reset();
    for (Terrain* t : world.FindObjectsOfType<Terrain>())
        if (t->isActiveAndEnabled() && Contains(*t, p) &&
            filter.Collides(gameObject().layer(), t->gameObject().layer())) {
            terrain_.reset(t);
            // Clearing the mark lets a move off this terrain search again in the same frame.
            terrainSearchFrame_ = -1;
            return t;
        }
    return nullptr;
}

// Looks at the slope where the motion would end and removes only the uphill part. With downhill
// (1, 0, 0), a side of (-0.3, 0, 0.4) becomes (0, 0, 0.4); moves downhill or across the slope pass
// unchanged.
Vector3 CharacterController::KeepOffSteepTerrain(Vector3 c, Vector3 side) {
    const Terrain* t = TerrainUnder(c + side);
    if (!t) return side;
    Vector3 n = t->SampleNormal(c + side);
    if (Walkable(n)) return side;
    Vector3 downhill = Vector3{n.x, 0, n.z}.normalized();
    float uphill = -Vector3::Dot(side, downhill);
    if (uphill <= 0) return side;
    flags_ |= CollisionFlags::Sides;
    return side + downhill * uphill;
}

void CharacterController::StandOnTerrain(Vector3& c, float snap) {
    const Terrain* t = TerrainUnder(c);
    if (!t) return;
    float ground = GroundOf(*t, c);
    float foot = c.y - halfHeight();
    if (foot > ground + std::max(snap, kTerrainContact)) return;
    c.y = ground + halfHeight();
    flags_ |= CollisionFlags::Below;
    grounded_ = true;
}

Vector3 CharacterController::Travel(PhysicsWorld& physics, Vector3 c, Vector3 side, float rise, float fall,
                                    float step, float snap, bool& stepTooHigh) {
    const float foot = c.y - halfHeight();
    float lifted = Rise(physics, c, rise + step);
    if (lifted < rise) flags_ |= CollisionFlags::Above; // a ceiling over the step alone is no bump
    float stepLifted = std::max(lifted - rise, 0.0f);
    c = Slide(physics, c, side);
    // Nothing stands below the terrain: a fall sweeps no deeper than it, so
    // that a long fall can neither pass under a wall nor slide far along a
    // steep face on its way.
    float down = stepLifted + fall;
    if (const Terrain* t = TerrainUnder(c))
        down = std::min(down, std::max(c.y - halfHeight() - GroundOf(*t, c), 0.0f));
    std::optional<float> ground = Descend(physics, c, down, snap);
    StandOnTerrain(c, ground ? 0 : snap);
    // The round foot can catch an edge above the step height; that is no step.
    stepTooHigh = step > 0 && ground && *ground > foot + stepOffset_ + skinWidth_;
    return c;
}

int CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& physics = gameObject().world().Get<PhysicsWorld>();
    physics.Flush();
    MakeShape();
    const Vector3 start = transform().position();
    // Read before the reset below, because stepping and snapping depend on how the last move
    // ended.
    bool wasGrounded = grounded_;
    grounded_ = false;
    flags_ = CollisionFlags::None;
    Vector3 c = PushOut(physics, start + center_);

    Vector3 side = KeepOffSteepTerrain(c, {motion.x, 0, motion.z});
    float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    // Walking, lift by the step height first so that low ledges pass under;
    // walking down, keep to the ground rather than hop off each slope.
    float step = wasGrounded && side.magnitude() >= kMinMove ? stepOffset_ : 0;
    // No snap while rising, or a jump would be pulled straight back to the ground.
    float snap = wasGrounded && rise == 0 ? stepOffset_ : 0;
    // Contacts from before Travel are kept apart so that a second run can drop those of the first.
    const int pushed = flags_;
    bool stepTooHigh = false;
    Vector3 end = Travel(physics, c, side, rise, fall, step, snap, stepTooHigh);
    if (stepTooHigh) {
        flags_ = pushed | CollisionFlags::Sides;
        grounded_ = false;
        // Starts again from the same c. With a step of 0 the edge acts as a wall, and stepTooHigh
        // cannot be set again.
        end = Travel(physics, c, side, rise, fall, 0, snap, stepTooHigh);
    }

    transform().SetPosition(end - center_);
    float dt = gameObject().world().deltaTime();
    // Measured from the position before PushOut, so being pushed out of an overlap counts as
    // velocity too.
    velocity_ = dt > 0 ? (end - center_ - start) / dt : Vector3::zero();
    return flags_;
}

} // namespace furrow
