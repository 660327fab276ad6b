#include "app/DriveCommand.h"

#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/GameManager.h"

#include <cmath>
#include <ostream>

namespace furrow {

namespace {

constexpr float kArrived = 3.0f;
constexpr double kGiveUp = 60.0;

// The vehicle the player drives: the in-game controller's, or in a scene
// without one the first vehicle that takes the controls.
VehicleController* Driven(World& world) {
    if (GameManager* gm = GameManager::instance.get(); gm && gm->playerVehicleController)
        return gm->playerVehicleController.get();
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>())
        if (v->enabled() && v->canControl) return v;
    return nullptr;
}

float Coordinate(const std::string& s) {
    return static_cast<float>(
        ScriptRunner::Number(s, -ScriptRunner::kMaxCoordinate, ScriptRunner::kMaxCoordinate));
}

} // namespace

void AddDriveCommand(ScriptRunner& runner) {
    runner.AddCommand("drive", [](ScriptRunner& r, const ScriptRunner::Args& a, const std::string&) {
        if (a.size() < 2 || a.size() > 3) throw ScriptRunner::Failure("usage: drive X Z [SPEED]");
        Vector3 target{Coordinate(a[0]), 0, Coordinate(a[1])};
        float speed = a.size() == 3 ? static_cast<float>(ScriptRunner::Number(a[2], -1000, 1000)) : 20.0f;
        if (speed <= 0) throw ScriptRunner::Failure("the speed must be above 0");
        VehicleController* found = Driven(r.world());
        if (!found) throw ScriptRunner::Failure("no vehicle is being driven");
        if (!found->engineRunning()) throw ScriptRunner::Failure("the engine is off");
        if (r.world().timeScale() == 0)
            throw ScriptRunner::Failure("the clock is stopped: nothing can drive");
        Ref<VehicleController> vehicle = found;
        // The autopilot holds the controls; the keyboard gets them back after.
        const bool restore = vehicle->readInput;
        vehicle->readInput = false;
        double start = r.world().time();
        return ScriptRunner::Pending([&r, vehicle, target, speed, restore, start]() {
            if (!vehicle) throw ScriptRunner::Failure("the driven vehicle is gone");
            Vector3 p = vehicle->transform().position();
            auto release = [&] {
                vehicle->input = VehicleInput{};
                vehicle->readInput = restore;
            };
            // A win or a loss stops the clock on the way: the drive is over
            // where the vehicle stands, and the script reads the outcome.
            if (r.world().timeScale() == 0) {
                release();
                r.out() << "drive: the clock stopped at (" << p.x << ", " << p.z << ")\n";
                return true;
            }
            // So does an engine that dies of an empty tank or of wear.
            if (!vehicle->engineRunning()) {
                release();
                r.out() << "drive: the engine stopped at (" << p.x << ", " << p.z << ")\n";
                return true;
            }
            float dx = p.x - target.x, dz = p.z - target.z;
            if (std::sqrt(dx * dx + dz * dz) <= kArrived) {
                release();
                vehicle->input.brake = 1;
                return true;
            }
            if (r.world().time() - start > kGiveUp) {
                release();
                throw ScriptRunner::Failure("did not reach the point within 60 s; the vehicle is at (" +
                                            std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
            }
            DriveTowards(*vehicle, {target.x, p.y, target.z}, speed);
            return false;
        });
    });
}

} // namespace furrow
