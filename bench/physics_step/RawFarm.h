/*
 * Holds a whole Bullet simulation behind forward declarations, so users need only the transform
 * header. A caller constructs it with a layout and a cell count, calls Step repeatedly and reads
 * touchedCells for the latest step. Ownership sits in the unique_ptr members, while Machine and
 * bar_ merely point into them.
 */
#pragma once
#include "FarmLayout.h"

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btMotionState;
class btTypedConstraint;
class btRaycastVehicle;
struct btVehicleRaycaster;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace furrow::bench {

// The same farm written straight against Bullet, the way one would without
// our engine: the yardstick for what our layer costs.
class RawFarm {
public:
    RawFarm(const FarmLayout& layout, int cells);
    ~RawFarm();
    void Step();
    int touchedCells() const { return touched_; }

private:
    struct Machine {
        btRigidBody* chassis;
        btRaycastVehicle* vehicle;
    };
    btRigidBody* Body(float mass, btCollisionShape* shape, const btTransform& pose, int group, int mask);
    Machine Vehicle(Vector3 position, float yaw, float mass, Vector3 com, Vector3 body, Vector3 half,
                    std::vector<Vector3> wheels, std::vector<float> radii);

    // Kept by reference and read in every Step, so the layout must outlive the farm.
    const FarmLayout& layout_;
    // Declaration order matters from here on: the world uses the four parts above it and is
    // therefore destroyed before them.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Storage the ground shape points into; declared before shapes_ so that it is freed after
    // them.
    std::vector<float> metres_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btMotionState>> motions_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<std::unique_ptr<btVehicleRaycaster>> raycasters_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    std::vector<Machine> tractors_;
    btRigidBody* bar_ = nullptr;
    // One flag per cell, cleared and refilled in each Step.
    std::vector<char> inside_;
    int touched_ = 0;
    int step_ = 0;
};

} // namespace furrow::bench
