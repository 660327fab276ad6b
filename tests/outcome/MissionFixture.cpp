/*
 * Builds a small world around one TaskController and takes it down again, with the player data put
 * to a known state first. A listener on the controller's object turns MissionCompleted raises into
 * the `completions` count. The other helpers work on the world and controller that SetUp makes.
 */
#include "tests/outcome/MissionFixture.h"

#include "engine/core/Time.h"
#include "engine/data/Log.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FreshApplication.h"

namespace furrow::testing {

namespace {
// Counts MissionCompleted raises.
class Completions : public Component {
public:
    // Must be set before the first raise, since Raised writes through it.
    int* count = nullptr;
    void Raised() { ++*count; }
};
} // namespace

void MissionFixture::SetUp() {
    FreshApplication();
    PlayerData::tutorialCompleted = 1;
    PlayerData::missionLevel = 1;
    PlayerData::highestLevel = 1;
    completions = 0;
    world_ = std::make_unique<World>();
    GameObject& go = world().CreateObject("TaskController");
    go.AddComponent<SphereCollider>().SetIsTrigger(true);
    controller = &go.AddComponent<TaskController>();
    arrow = &world().CreateObject("Arrow");
    controller->arrow = &arrow->transform();
    controller->tasks.resize(2);
    auto& listener = go.AddComponent<Completions>();
    listener.count = &completions;
    controller->MissionCompleted.Add(&listener, &Completions::Raised);
}

void MissionFixture::Fresh() {
    TearDown();
    SetUp();
}

void MissionFixture::TearDown() {
    // The time scale is static and outlives the world; a shown win screen leaves it at 0.
    Time::SetTimeScale(1);
    world_.reset();
    FreshApplication();
}

// The reference points into `tasks`, so resizing that vector ends its validity.
Task& MissionFixture::Level(ItemType kind, int quantity, int reward) {
    Task& task = controller->tasks[1];
    task.actionRequired = kind;
    task.quantityActionRequired = quantity;
    task.reward = reward;
    return task;
}

TaskController& MissionFixture::Start(GameRegime regime) {
    PlayerData::SetGameRegime(regime);
    controller->Init();
    return *controller;
}

void MissionFixture::Run(double seconds) {
    // The margin keeps rounding from adding a frame: Run(1) gives eight frames of 0.125, Run(0.3)
    // gives three.
    for (double t = 0; t < seconds - 1e-9; t += kFrame)
        world().Frame(kFrame);
}

BoxCollider& MissionFixture::Collider(const std::string& tag) {
    GameObject& go = world().CreateObject(tag + "Body");
    go.SetTag(tag);
    return go.AddComponent<BoxCollider>();
}

} // namespace furrow::testing
