/*
 * Builds a small farm in code, steps it frame by frame and reads the results back. SetUp prepares
 * clean state, puts the cell and bale templates in a scene of their own and the controllers in the
 * active one; a test then adds fields, vehicles and missions, and Begin brings them to life. From
 * there MoveBody, Frames and Seconds advance time through World::Frame, and the counting helpers
 * inspect the outcome. The raw pointers refer to objects owned by world_, so they are good only
 * until TearDown.
 */
#include "tests/support/FarmScene.h"

#include "engine/core/LayerMask.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "game/ads/TarvAdsManager.h"
#include "game/fields/FieldCell.h"
#include "game/fields/Harvester.h"
#include "game/fields/TukMaker.h"
#include "tests/support/FreshApplication.h"

namespace furrow::testing {

void FarmScene::SetUp() {
    // The temporary folder is in force before anything is reset or created, so what a test saves
    // stays out of the normal data folder.
    DataFolder::SetOverride(data_.path());
    FreshApplication();
    // A fixed seed gives each test the same random sequence.
    Random::InitState(11);
    LayerMask::SetLayerName(kPlayerLayer, "Player");
    // Static pointers outlive a test's world, so both are emptied before a new world exists.
    Harvester::instance = nullptr;
    TukMaker::instance = nullptr;
    world_ = std::make_unique<World>();
    world_->SetFixedDeltaTime(kStep);

    // Templates live outside the active scene, so Begin does not activate them and ObjectsNamed
    // does not count them.
    Scene& templates = world_->templates();
    cellTemplate_ = &world_->CreateObjectIn(templates, "Cell");
    FieldCell& cell = cellTemplate_->AddComponent<FieldCell>();
    auto& trigger = cellTemplate_->AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    // Two by two on the ground, the same as MakeField's default cellStep.
    trigger.SetSize({2, 1, 2});
    trigger.SetEnabled(false);
    GameObject& wheat = world_->CreateObjectIn(templates, "WheatGrass", &cellTemplate_->transform());
    wheat.transform().SetLocalScale({1, 0, 1});
    cell.wheatGrass = &wheat;
    GameObject& pile = world_->CreateObjectIn(templates, "CutGrass", &cellTemplate_->transform());
    pile.SetActive(false);
    cell.cutGrass = &pile;
    tukTemplate_ = &world_->CreateObjectIn(templates, "Tuk");
    tukTemplate_->SetTag("hay");

    // Creation hooks are held back until Begin, so links such as manager_->fieldsController can
    // still be filled in after AddComponent.
    world_->BeginBuild(world_->activeScene());
    world_->CreateObject("Profile").AddComponent<PlayerData>();
    GameObject& ground = world_->CreateObject("Terrain");
    ground.transform().SetPosition({-100, -1, -100});
    terrain_ = &ground.AddComponent<Terrain>();
    terrain_->SetResolution(2);
    terrain_->SetSize({200, 200});
    terrain_->SetHeightScale(20);
    // Heights are fractions of the height scale: 0.1 * 20 is a rise of 2 m over 200 m. At x 50,
    // which is 150 m from the west edge, the ground is at 1.5 - 1 = 0.5 m.
    terrain_->SetHeights({0, 0.1f, 0, 0.1f}); // 1 cm higher per metre east, level with y 0 at x 0
    controller_ = &world_->CreateObject("FieldsController").AddComponent<FieldsController>();
    manager_ = &world_->CreateObject("GameManager").AddComponent<GameManager>();
    manager_->fieldsController = controller_;
}

void FarmScene::Begin() {
    world_->Activate(world_->activeScene());
    Frames(1);
}

void FarmScene::TearDown() {
    // The world goes first, so its components are destroyed while class-wide state and the
    // temporary folder are still in place.
    world_.reset();
    FreshApplication();
    DataFolder::SetOverride({});
}

void FarmScene::AtStart(std::function<void()> fn) {
    world_->CreateObject("StartHook").AddComponent<StartHook>().fn = std::move(fn);
}

void FarmScene::Play(GameRegime regime, int missionLevel) {
    PlayerData::SetGameRegime(regime);
    PlayerData::missionLevel = missionLevel;
}

Field& FarmScene::MakeField(const std::string& name, Vector3 position, Vector2 size, float cellStep,
                            float yaw) {
    GameObject& object = world_->CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto& box = object.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    // The second part of size is depth, not height: {20, 10} makes a box 20 wide, 6 high and 10
    // deep, reaching 3 above and below position.
    box.SetSize({size.x, 6, size.y});
    Field& field = object.AddComponent<Field>();
    field.fieldInfo.cellStep = cellStep;
    field.cellPrefab = cellTemplate_;
    field.tukPrefab = tukTemplate_;
    return field;
}

GameObject& FarmScene::MakeBody(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& body = world_->CreateObject(name);
    body.transform().SetPosition(position);
    body.SetLayer(kPlayerLayer);
    auto& rb = body.AddComponent<Rigidbody>();
    // Kinematic and free of gravity, the body stays where it is put until a test moves it.
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    body.AddComponent<BoxCollider>().SetSize(size);
    return body;
}

BoxCollider& FarmScene::MakeTool(GameObject& parent, const std::string& name, Vector3 localCenter,
                                 Vector3 size, const std::string& tag) {
    GameObject& tool = world_->CreateObject(name, &parent.transform());
    tool.transform().SetLocalPosition(localCenter);
    tool.SetTag(tag);
    auto& box = tool.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    return box;
}

GameObject& FarmScene::MakeCombine(Vector3 position) {
    GameObject& combine = MakeBody("PlayerHarvester", position);
    GameObject& ass = world_->CreateObject("Ass", &combine.transform());
    // The default body is 4 long, so its rear face is at z -2 and the drop point lies 2 m behind
    // it.
    ass.transform().SetLocalPosition({0, 0, -4});
    combine.AddComponent<Harvester>().ass = &ass.transform();
    return combine;
}

GameObject& FarmScene::MakeTukMaker(Vector3 dropPoint) {
    GameObject& maker = world_->CreateObject("TukMaker");
    GameObject& ass = world_->CreateObject("Ass", &maker.transform());
    // dropPoint is a world position; only the child is placed there, and the maker itself is not
    // moved.
    ass.transform().SetPosition(dropPoint);
    maker.AddComponent<TukMaker>().ass = &ass.transform();
    return maker;
}

TaskController& FarmScene::MakeMissions() {
    auto& missions = world_->CreateObject("TaskController").AddComponent<TaskController>();
    manager_->taskController = &missions;
    return missions;
}

void FarmScene::Drive(GameObject& vehicle, CarType type) {
    manager_->playerTransform = &vehicle.transform();
    // profile() dereferences PlayerData::instance, so the profile has to exist by now.
    manager_->currentPlayerCarInfo = profile().GetCarOfType(type);
}

void FarmScene::MoveBody(GameObject& body, Vector3 to, int steps) {
    // The body may be taken away on the way, as a bale the paddock swallows.
    Ref<Rigidbody> rb = body.GetComponent<Rigidbody>();
    // Read once before the loop, so each target is a fraction of the whole way: x 0 to 10 in 5
    // steps gives 2, 4, 6, 8, 10. The last fraction is exactly 1, which lands the body on its
    // goal; with steps 0 nothing moves and no frame runs.
    const Vector3 from = body.transform().position();
    for (int k = 1; k <= steps && rb; ++k) {
        rb->MovePosition(Vector3::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
        Frames(1);
    }
}

void FarmScene::Frames(int n) {
    for (int k = 0; k < n; ++k)
        world_->Frame(kStep);
}

// Adding 0.5 before the cast rounds to the nearest frame: 0.055 s is 2.75 steps and runs 3 frames,
// where plain truncation would run 2. Less than half a step runs none.
void FarmScene::Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }

// This takes the recent lines out of the log, so those of lower levels are dropped along the way
// and a second call reports only what was logged in between.
std::vector<std::string> FarmScene::Warnings() const {
    std::vector<std::string> out;
    for (LogLine& line : Log::TakeRecent())
        if (line.level == LogLevel::Warning || line.level == LogLevel::Error)
            out.push_back(std::move(line.text));
    return out;
}

int FarmScene::CountCells(const Field& field, FieldState state) {
    int n = 0;
    // A slot of the grid can be null; it counts for no state.
    for (const auto& row : field.fieldCells)
        for (FieldCell* cell : row)
            if (cell && cell->cellInfo.state == state) ++n;
    return n;
}

int FarmScene::ObjectsNamed(const std::string& name) const {
    int n = 0;
    // An object being destroyed can still be in the list, so it is left out; switched-off objects
    // do count.
    for (const auto& object : world_->activeScene().objects())
        if (object->name() == name && !object->destroying()) ++n;
    return n;
}

} // namespace furrow::testing
