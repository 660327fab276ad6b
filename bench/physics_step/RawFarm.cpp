/*
 * Builds the farm in a Bullet world and advances it one fixed step per call. The constructor
 * creates the world first, then the ground, the machines, the crates, the cells and the bar,
 * handing each object to an owning vector while Bullet keeps plain pointers. Step sets the drive
 * forces and the bar's pose before simulating, then counts touched cells from the contact
 * manifolds of that same step. The destructor takes everything out of the world before the members
 * are freed.
 */
#include "RawFarm.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow::bench {

namespace {

constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
constexpr float kGravity = 9.81f;
constexpr float kRestLength = 0.35f;
constexpr float kStiffness = 30;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

// Wheel rays that skip triggers and the own chassis; the stock one stops at
// the first thing it meets and leaves wheels floating over trigger cells.
class GroundRaycaster : public btVehicleRaycaster {
public:
    // Both references are kept, so the world and the chassis must outlive the raycaster.
    GroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}
    // Finds the nearest solid object under a wheel. The fraction tells the vehicle how far along
    // the ray the ground lies, and a null result that the wheel hangs in the air.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            Ray(const btVector3& a, const btVector3& b, const btCollisionObject& self)
                : ClosestRayResultCallback(a, b), self(self) {
                m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kTrigger;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // The base check applies the group masks. A wheel ray can start inside its own
                // chassis box, so that body is ruled out by address.
                return ClosestRayResultCallback::needsCollision(proxy) && o != &self &&
                       o->hasContactResponse();
            }
            const btCollisionObject& self;
        } ray(from, to, chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

} // namespace

RawFarm::RawFarm(const FarmLayout& layout, int cells) : layout_(layout) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, -kGravity, 0));
    // Only active objects get their bounding boxes refreshed each step. The ground and the cells
    // never move, so the boxes made when they were added stay right.
    world_->setForceUpdateAllAabbs(false);

    // Ground.
    for (float h : layout.heights)
        metres_.push_back(h * FarmLayout::kHeightScale);
    auto [lo, hi] = std::minmax_element(metres_.begin(), metres_.end());
    // The shape reads the heights in place instead of copying them, so metres_ must be full by now
    // and must not grow or be freed while the shape is in use.
    auto ground = std::make_unique<btHeightfieldTerrainShape>(
        FarmLayout::kResolution, FarmLayout::kResolution, metres_.data(), *lo, *hi, 1, false);
    float cell = FarmLayout::kSize / (FarmLayout::kResolution - 1);
    ground->setLocalScaling(btVector3(cell, 1, cell));
    ground->buildAccelerator();
    auto terrain = std::make_unique<btCollisionObject>();
    terrain->setCollisionShape(ground.get());
    // Bullet centres a heightfield on the middle of its height range. Raising the object by that
    // middle restores the real heights: with a range of 0.5 to 2.5 it goes up by 1.5.
    terrain->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, (*lo + *hi) / 2, 0)));
    world_->addCollisionObject(terrain.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::DefaultFilter);
    terrain->forceActivationState(ISLAND_SLEEPING);
    shapes_.push_back(std::move(ground));
    objects_.push_back(std::move(terrain));

    // Tractors and their trailers.
    for (const FarmLayout::Spot& s : layout.Tractors()) {
        Machine tractor = Vehicle(
            s.position, s.yaw, 3500, {0, 0.8f, -0.2f}, {0, 1.25f, 0.1f}, {0.8f, 0.5f, 1.8f},
            {{-0.85f, 0.55f, 1.3f}, {0.85f, 0.55f, 1.3f}, {-0.95f, 0.8f, -1.0f}, {0.95f, 0.8f, -1.0f}},
            {0.55f, 0.55f, 0.8f, 0.8f});
        tractors_.push_back(tractor);
        btQuaternion turn(btVector3(0, 1, 0), s.yaw * SIMD_RADS_PER_DEG);
        Vector3 back = s.position;
        // The trailer starts 4.7 m behind the tractor along its heading; at a yaw of 180 degrees
        // that is towards +Z.
        btVector3 offset = quatRotate(turn, btVector3(0, 0, -4.7f));
        back = {back.x + offset.x(), back.y + offset.y(), back.z + offset.z()};
        Machine trailer = Vehicle(back, s.yaw, 1500, {0, 0.7f, 0.2f}, {0, 1.0f, 0}, {1.0f, 0.4f, 1.8f},
                                  {{-1.0f, 0.5f, -0.3f}, {1.0f, 0.5f, -0.3f}}, {0.5f, 0.5f});
        // The hitch point measured from the trailer's centre of mass, which is the origin of its
        // Bullet body: (0, 0.6, 2.6) less (0, 0.7, 0.2) gives (0, -0.1, 2.4).
        btTransform eye(btQuaternion::getIdentity(), btVector3(0, 0.6f - 0.7f, 2.6f - 0.2f));
        // The same point seen from the tractor, by way of world space. It comes to (0, -0.2,
        // -1.9), and since both frames meet there the joint starts with nothing to correct.
        btTransform pin =
            tractor.chassis->getWorldTransform().inverse() * trailer.chassis->getWorldTransform() * eye;
        auto hitch = std::make_unique<btGeneric6DofSpring2Constraint>(*tractor.chassis, *trailer.chassis, pin,
                                                                      eye, RO_YZX);
        // Equal lower and upper limits lock an axis, so the two bodies cannot drift apart at the
        // pin and can only turn about it within the angles below.
        hitch->setLinearLowerLimit(btVector3(0, 0, 0));
        hitch->setLinearUpperLimit(btVector3(0, 0, 0));
        hitch->setAngularLowerLimit(btVector3(-25, -80, -15) * SIMD_RADS_PER_DEG);
        hitch->setAngularUpperLimit(btVector3(25, 80, 15) * SIMD_RADS_PER_DEG);
        // Axes 0 to 2 are linear and 3 to 5 angular. The high ERP removes most of an error each
        // step, and a CFM of zero leaves the stops without give.
        for (int i = 0; i < 6; ++i) {
            hitch->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
            hitch->setParam(BT_CONSTRAINT_STOP_CFM, 0, i);
        }
        // The flag turns off collision between the two linked bodies.
        world_->addConstraint(hitch.get(), true);
        constraints_.push_back(std::move(hitch));
    }

    // Loose crates.
    auto crate = std::make_unique<btBoxShape>(Bt(FarmLayout::kCrateSize * 0.5f));
    for (Vector3 p : layout.Crates()) {
        btRigidBody* b = Body(20, crate.get(), btTransform(btQuaternion::getIdentity(), Bt(p)),
                              btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b->setSleepingThresholds(0.1f, 0.1f); // as the engine's default sleep threshold gives
    }
    shapes_.push_back(std::move(crate));

    // Trigger cells: asleep, and blind to each other and the ground.
    auto cellShape = std::make_unique<btBoxShape>(Bt(FarmLayout::kCellSize * 0.5f));
    std::vector<Vector3> spots = layout.Cells(cells);
    inside_.assign(spots.size(), 0);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(cellShape.get());
        // Without contact response a cell still gets manifolds, which Step reads, but pushes
        // nothing away.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(spots[i])));
        // Bullet's default index is -1, so a positive one marks a cell. Step takes the 1 off again
        // to find the flag in inside_.
        o->setUserIndex(static_cast<int>(i) + 1);
        // Pairs form only when both sides' masks agree, which is why the bar's own mask names
        // kTrigger too.
        world_->addCollisionObject(o.get(), kTrigger,
                                   btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter);
        o->forceActivationState(ISLAND_SLEEPING);
        objects_.push_back(std::move(o));
    }
    shapes_.push_back(std::move(cellShape));

    // The implement bar, moved by hand.
    auto barShape = std::make_unique<btBoxShape>(Bt(FarmLayout::kBarSize * 0.5f));
    bar_ = Body(0, barShape.get(), btTransform(btQuaternion::getIdentity(), Bt(layout.Bar(0))),
                btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter | kTrigger);
    // A kinematic body takes its pose from its motion state, which is where Step writes it.
    bar_->setCollisionFlags(bar_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Asleep, the bar would no longer follow its motion state.
    bar_->setActivationState(DISABLE_DEACTIVATION);
    shapes_.push_back(std::move(barShape));
}

// Members are destroyed in reverse order, so constraints, vehicles and objects go before world_.
// Left registered, they would be dangling pointers when the world's destructor walks its objects.
RawFarm::~RawFarm() {
    for (auto& c : constraints_)
        world_->removeConstraint(c.get());
    for (auto& v : vehicles_)
        world_->removeAction(v.get());
    for (auto& o : objects_)
        world_->removeCollisionObject(o.get());
}

// Creates a body, adds it to the world and keeps it and its motion state alive. The returned
// pointer does not own. The shape stays with the caller, who must put it in shapes_. A mass of
// zero leaves the inertia at zero, which makes the body immovable by forces.
btRigidBody* RawFarm::Body(float mass, btCollisionShape* shape, const btTransform& pose, int group,
                           int mask) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto motion = std::make_unique<btDefaultMotionState>(pose);
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, motion.get(), shape, inertia));
    btRigidBody* raw = body.get();
    world_->addRigidBody(raw, group, mask);
    motions_.push_back(std::move(motion));
    objects_.push_back(std::move(body));
    return raw;
}

// Makes a chassis on ray-cast wheels. All points are given from the machine's own origin and are
// shifted by com here, because a Bullet body's origin is its centre of mass. The vectors wheels
// and radii must be equally long.
RawFarm::Machine RawFarm::Vehicle(Vector3 position, float yaw, float mass, Vector3 com, Vector3 body,
                                  Vector3 half, std::vector<Vector3> wheels, std::vector<float> radii) {
    auto box = std::make_unique<btBoxShape>(Bt(half));
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(body - com)), box.get());
    btQuaternion turn(btVector3(0, 1, 0), yaw * SIMD_RADS_PER_DEG);
    // The centre of mass is turned with the machine before it is added, so the origin lands on
    // position whatever the yaw.
    btTransform pose(turn, Bt(position) + quatRotate(turn, Bt(com)));
    btRigidBody* chassis =
        Body(mass, compound.get(), pose, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Engine forces do not wake a sleeping body, so the chassis must never fall asleep.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    shapes_.push_back(std::move(box));
    shapes_.push_back(std::move(compound));

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kStiffness;
    tuning.m_suspensionCompression = 4.5f;
    tuning.m_suspensionDamping = 3.0f;
    tuning.m_maxSuspensionTravelCm = 25;
    tuning.m_frictionSlip = 2;
    tuning.m_maxSuspensionForce = mass * kGravity * 2;
    auto raycaster = std::make_unique<GroundRaycaster>(*world_, *chassis);
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    // How far the springs give under the machine's weight. Bullet scales stiffness by the chassis
    // mass, so mass drops out: four wheels give 9.81 / 120, about 0.08 m, and two about 0.16 m.
    // The cap equals the 25 cm of travel set above.
    float sag = std::min(kGravity / (kStiffness * static_cast<float>(wheels.size())), 0.25f);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Mounts the spring high enough that, once it has sagged, the wheel's centre rests at the
        // height asked for.
        Vector3 hard = wheels[i] + Vector3{0, kRestLength - sag, 0} - com;
        btWheelInfo& w = vehicle->addWheel(Bt(hard), btVector3(0, -1, 0), btVector3(-1, 0, 0), kRestLength,
                                           radii[i], tuning, wheels[i].z > 0);
        w.m_rollInfluence = 0.1f;
    }
    world_->addAction(vehicle.get());
    Machine m{chassis, vehicle.get()};
    raycasters_.push_back(std::move(raycaster));
    vehicles_.push_back(std::move(vehicle));
    return m;
}

void RawFarm::Step() {
    // Drive round at about 20 km/h.
    for (Machine& m : tractors_) {
        // Push is all or nothing: it stops at 20 km/h and returns on the first step below that.
        float push = m.vehicle->getCurrentSpeedKmHour() < 20 ? 2500.0f : 0.0f;
        for (int i = 0; i < 4; ++i) {
            // Wheels 0 and 1 are the front pair and steer by a constant 0.2 radians, which makes
            // the circle; 2 and 3 drive. Trailers are not in tractors_ and just roll along.
            m.vehicle->applyEngineForce(i >= 2 ? push : 0, i);
            m.vehicle->setSteeringValue(i < 2 ? 0.2f : 0, i);
        }
    }
    // The pose must be written before the simulation call, as Bullet derives the bar's velocity
    // from the change. The constructor used step 0, so the first call moves it to step 1.
    bar_->getMotionState()->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), Bt(layout_.Bar(++step_))));
    // Zero substeps makes Bullet advance exactly once by the given time, with no remainder carried
    // over.
    world_->stepSimulation(FarmLayout::kDt, 0, FarmLayout::kDt);

    // Which cells something is inside of, straight from the manifolds.
    std::fill(inside_.begin(), inside_.end(), 0);
    touched_ = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A cell may be either body of the pair, so the one without contact response is taken. If
        // both are solid, such as a crate on the ground, the next line drops the pair.
        const btCollisionObject* cell = m->getBody0()->hasContactResponse() ? m->getBody1() : m->getBody0();
        if (cell->hasContactResponse() || cell->getUserIndex() <= 0) continue;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() <= 0;
        auto& flag = inside_[static_cast<std::size_t>(cell->getUserIndex() - 1)];
        // Several bodies can share a cell, so the flag makes it count once.
        if (touching && !flag) {
            flag = 1;
            ++touched_;
        }
    }
}

} // namespace furrow::bench
