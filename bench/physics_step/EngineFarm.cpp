/*
 * Builds a physics benchmark scene on the engine: terrain, tractors with hitched trailers, loose
 * crates, trigger cells and a moving bar. The constructor places everything from the layout; each
 * Step then sets the tractors' input, moves the bar and runs one world frame. The cells count what
 * enters and leaves them, and touchedCells reads those counts afterwards.
 */
#include "EngineFarm.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace furrow::bench {

namespace {

// What a field cell of the game does with its callbacks, near enough.
class Cell : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
    // A count, not a flag: when two colliders overlap the cell and one leaves, it drops from 2 to
    // 1 and the cell still counts as touched.
    int inside = 0;
};

void Box(World& w, GameObject& parent, Vector3 local, Vector3 size) {
    GameObject& go = w.CreateObject("Body", &parent.transform());
    go.transform().SetLocalPosition(local);
    go.AddComponent<BoxCollider>().SetSize(size);
}

struct Wheel {
    Vector3 at;
    float radius, steer;
    bool drive;
};

VehicleController& Machine(World& w, const char* name, Vector3 position, float yaw, float mass, Vector3 com,
                           Vector3 body, Vector3 bodySize, std::initializer_list<Wheel> wheels) {
    GameObject& go = w.CreateObject(name);
    // Kept inactive until the mass, body and wheels are set, so the machine goes live complete.
    go.SetActive(false);
    go.transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    go.AddComponent<Rigidbody>();
    Box(w, go, body, bodySize);
    auto& vc = go.AddComponent<VehicleController>();
    // The tractors' input is written by Step instead.
    vc.readInput = false;
    vc.mass = mass;
    vc.centerOfMass = com;
    for (const Wheel& wh : wheels) {
        GameObject& spot = w.CreateObject("Wheel", &go.transform());
        spot.transform().SetLocalPosition(wh.at);
        WheelSettings s;
        s.transform = &spot.transform();
        s.radius = wh.radius;
        s.steer = wh.steer;
        s.drive = wh.drive;
        vc.wheels.push_back(s);
    }
    go.SetActive(true);
    return vc;
}

} // namespace

EngineFarm::EngineFarm(const FarmLayout& layout, int cells) : layout_(layout) {
    GameObject& ground = world_.CreateObject("Terrain");
    ground.transform().SetPosition({-FarmLayout::kSize / 2, 0, -FarmLayout::kSize / 2});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.SetResolution(FarmLayout::kResolution);
    terrain.SetSize({FarmLayout::kSize, FarmLayout::kSize});
    terrain.SetHeightScale(FarmLayout::kHeightScale);
    terrain.SetHeights(layout.heights);
    ground.AddComponent<TerrainCollider>();

    for (const FarmLayout::Spot& s : layout.Tractors()) {
        // Front wheels steer and rear wheels drive. Each wheel's height equals its radius (0.55
        // and 0.8), which puts its lowest point at the machine's own y = 0, so change the two
        // together.
        auto& tractor = Machine(world_, "Tractor", s.position, s.yaw, 3500, {0, 0.8f, -0.2f},
                                {0, 1.25f, 0.1f}, {1.6f, 1.0f, 3.6f},
                                {{{-0.85f, 0.55f, 1.3f}, 0.55f, 1, false},
                                 {{0.85f, 0.55f, 1.3f}, 0.55f, 1, false},
                                 {{-0.95f, 0.8f, -1.0f}, 0.8f, 0, true},
                                 {{0.95f, 0.8f, -1.0f}, 0.8f, 0, true}});
        tractor.drivetrain().maxTorque = 280;
        tractor.drivetrain().finalDrive = 14;
        tractors_.push_back(&tractor);
        Quaternion turn = Quaternion::Euler(0, s.yaw, 0);
        auto& trailer =
            Machine(world_, "Trailer", s.position + turn * Vector3{0, 0, -4.7f}, s.yaw, 1500, {0, 0.7f, 0.2f},
                    {0, 1.0f, 0}, {2.0f, 0.8f, 3.6f},
                    {{{-1.0f, 0.5f, -0.3f}, 0.5f, 0, false}, {{1.0f, 0.5f, -0.3f}, 0.5f, 0, false}});
        trailer.canControl = false;
        auto& hitch = trailer.gameObject().AddComponent<ConfigurableJoint>();
        // The anchor is 2.6 m ahead of the trailer's origin, so the hitch lies 4.7 - 2.6 = 2.1 m
        // behind the tractor's. The tractor's body ends at -1.7 and the trailer's begins at -2.9,
        // which leaves 1.2 m between them for turning.
        hitch.SetAnchor({0, 0.6f, 2.6f});
        hitch.SetConnectedBody(tractor.GetComponent<Rigidbody>());
        // The hitch point cannot pull apart, while the trailer may still swing within the angle
        // limits below.
        hitch.xMotion = hitch.yMotion = hitch.zMotion = ConfigurableJointMotion::Locked;
        hitch.angularXMotion = hitch.angularYMotion = hitch.angularZMotion = ConfigurableJointMotion::Limited;
        hitch.lowAngularXLimit.limit = -25;
        hitch.highAngularXLimit.limit = 25;
        hitch.angularYLimit.limit = 80;
        hitch.angularZLimit.limit = 15;
    }

    for (Vector3 p : layout.Crates()) {
        GameObject& crate = world_.CreateObject("Crate");
        crate.transform().SetPosition(p);
        crate.AddComponent<BoxCollider>().SetSize(FarmLayout::kCrateSize);
        crate.AddComponent<Rigidbody>().SetMass(20);
    }

    for (Vector3 p : layout.Cells(cells)) {
        GameObject& cell = world_.CreateObject("Cell");
        cell.transform().SetPosition(p);
        auto& box = cell.AddComponent<BoxCollider>();
        box.SetSize(FarmLayout::kCellSize);
        box.SetIsTrigger(true);
        cell.AddComponent<Cell>();
    }

    GameObject& bar = world_.CreateObject("Implement");
    bar.transform().SetPosition(layout.Bar(0));
    bar.AddComponent<BoxCollider>().SetSize(FarmLayout::kBarSize);
    // Kinematic, so contacts do not push it off the path that Step gives it.
    bar.AddComponent<Rigidbody>().SetIsKinematic(true);
    bar_ = &bar.transform();
}

void EngineFarm::Step() {
    // Round and round at about 20 km/h.
    for (VehicleController* t : tractors_)
        t->input = {t->speed() < 20 ? 1.0f : 0.0f, 0, 0.5f, false};
    // The step number advances first because the constructor already used Bar(0). The bar moves
    // before the frame runs, so that frame works with its new position.
    bar_->SetPosition(layout_.Bar(++step_));
    world_.Frame(FarmLayout::kDt);
}

// Counts the cells touched now, not all those touched so far. A cell with several colliders inside
// counts once.
int EngineFarm::touchedCells() {
    int n = 0;
    for (auto& go : world_.activeScene().objects())
        if (auto* c = go->GetComponent<Cell>(); c && c->inside > 0) ++n;
    return n;
}

} // namespace furrow::bench
