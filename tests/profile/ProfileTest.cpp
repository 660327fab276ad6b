/*
 * Gives the save tests an application to run in: a temporary data folder, a world, and two scenes
 * built in code. SetUp redirects the data folder before it makes the world. A test then calls
 * OpenMenu, whose scene creates the PlayerData, and after it OpenGame, which saves that profile,
 * builds the farm and loads the profile into it. Restart replaces the world but keeps the folder,
 * so saved state has to come back from disk. The helpers that read and write the save file work on
 * the folder directly, without going through the profile.
 */
#include "tests/profile/ProfileTest.h"

#include "engine/data/AtomicFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/physics/Terrain.h"
#include "game/cargo/Pricep.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/fog/FogOfWar.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/profile/SaveFile.h"
#include "tests/support/FreshApplication.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace furrow::testing {

namespace {

// Time step of one sixtieth of a second, used for the single frame that runs after a scene load.
constexpr double kFrame = 1.0 / 60.0;

// Callers give a child's position in the same coordinates as its parent's, not as an offset: a
// cell is passed the field's position plus its own offset.
GameObject& Make(World& world, Scene& scene, const std::string& name, Vector3 position = {},
                 Transform* parent = nullptr) {
    GameObject& object = world.CreateObjectIn(scene, name, parent);
    object.transform().SetPosition(position);
    return object;
}

} // namespace

void ProfileTest::SetUp() {
    // mkdtemp overwrites the six X characters in place, so the string must be writable; afterwards
    // it holds the path of the folder just created.
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-profile-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    data_ = pattern;
    // Redirected before the application state is reset and the world is made, so that whatever
    // they read or write lands in the empty folder.
    DataFolder::SetOverride(data_);
    FreshApplication();
    AtomicFile::SetFailAfterBytes(std::nullopt);
    // A fixed seed makes draws from Random repeat from run to run.
    Random::InitState(7);
    world_ = NewWorld();
}

// The world goes first, while the state and folder it was using are still in place; the folder is
// deleted last.
void ProfileTest::TearDown() {
    world_.reset();
    FreshApplication();
    // A test that stops early on a failed ASSERT may leave a simulated write failure set, which
    // would spoil the saves of later tests.
    AtomicFile::SetFailAfterBytes(std::nullopt);
    DataFolder::SetOverride({});
    std::error_code ec;
    // The overload with an error code does not throw when the folder cannot be removed.
    std::filesystem::remove_all(data_, ec);
}

void ProfileTest::Restart() {
    // The host writes changed preferences every frame; quitting saves nothing else.
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
    // The old world is gone before the state is reset, and the preferences are loaded before a new
    // world exists, so the profile of the next menu finds them.
    world_.reset();
    FreshApplication();
    PlayerPrefs::Load();
    world_ = NewWorld();
}

std::unique_ptr<World> ProfileTest::NewWorld() {
    auto world = std::make_unique<World>();
    BuildTemplates(*world);
    // The builder captures this fixture and reads leaveOut when a scene is built, so a change to
    // leaveOut takes effect at the next load of the game scene.
    world->SetSceneBuilder([this](World& w, Scene& scene, std::string& error) {
        if (scene.name() == "menu") return BuildMenu(w, scene);
        if (scene.name() == PlayerData::kGameScene) return BuildGame(w, scene);
        error = "no such scene";
        return false;
    });
    return world;
}

PlayerData& ProfileTest::OpenMenu() {
    std::string error;
    // Failures here throw because the ASSERT macros need a function returning void; GoogleTest
    // reports the exception as a failure of the test.
    if (!world().LoadSceneNow("menu", &error)) throw std::runtime_error(error);
    world().Frame(kFrame);
    if (!PlayerData::instance) throw std::runtime_error("the menu made no profile");
    return profile();
}

// The mode is set before the save, so that save already runs under the new mode. A broken scene
// throws, while false means that LoadData itself refused the file.
bool ProfileTest::OpenGame(GameRegime regime) {
    if (!PlayerData::instance) throw std::runtime_error("the game scene needs the profile of the menu");
    PlayerData::SetGameRegime(regime);
    // The menu's start button saves the profile before it loads the game.
    profile().SaveData();
    std::string error;
    if (!world().LoadSceneNow(PlayerData::kGameScene, &error)) throw std::runtime_error(error);
    world().Frame(kFrame);
    return profile().LoadData();
}

std::vector<std::uint8_t> ProfileTest::SaveBytes() const {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!AtomicFile::ReadAll(SavePath(), bytes, &error)) throw std::runtime_error(error);
    return bytes;
}

// Writes straight over the save file with a plain stream, so a test can plant content the profile
// would not produce. Truncating leaves no tail of a longer old file.
void ProfileTest::WriteSave(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + SavePath().string());
}

GameData ProfileTest::ReadSave() const {
    nrbf::Result<GameData> data = SaveFile::Read(SavePath());
    if (!data) throw std::runtime_error(data.Failure().message);
    return std::move(data).Value();
}

std::vector<std::string> ProfileTest::DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_))
        names.push_back(entry.path().filename());
    // The directory iterator gives no fixed order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the recent lines of all levels and drops those that are not errors, so a later TakeRecent
// will not see the warnings or notes logged before this call.
std::vector<std::string> ProfileTest::TakeErrors() const {
    std::vector<std::string> errors;
    for (LogLine& line : Log::TakeRecent())
        if (line.level == LogLevel::Error) errors.push_back(std::move(line.text));
    return errors;
}

// The list should be one of the profile's own, such as hay or feed, since that is where the save
// looks for farm objects.
GameObject& ProfileTest::AddFarmObject(const std::string& templateName, std::vector<Ref<GameObject>>& list,
                                       Vector3 position, Quaternion rotation) {
    GameObject* original = world().templates().Find(templateName);
    if (!original) throw std::runtime_error("no template " + templateName);
    GameObject& copy = world().Instantiate(*original, position, rotation);
    list.push_back(&copy);
    return copy;
}

void ProfileTest::BuildTemplates(World& world) {
    Scene& templates = world.templates();
    Make(world, templates, "Hay").SetTag("hay");
    Make(world, templates, "FeedPackage").SetTag("feedPackage");
    Make(world, templates, "Pig");
    GameObject& pile = Make(world, templates, "CutGrass");
    FieldCell& cell = pile.AddComponent<FieldCell>();
    GameObject& grass = Make(world, templates, "cutGrass", {}, &pile.transform());
    // Starts inactive so that a restored pile with an active cutGrass proves that the load
    // switched it on.
    grass.SetActive(false);
    cell.cutGrass = &grass;
    cell.wheatGrass = &Make(world, templates, "wheatGrass", {}, &pile.transform());
}

bool ProfileTest::BuildMenu(World& world, Scene& scene) {
    Make(world, scene, "Canvas");
    Make(world, scene, "Profile").AddComponent<PlayerData>();
    return true;
}

bool ProfileTest::BuildGame(World& world, Scene& scene) {
    auto make = [&](const std::string& name, Vector3 at = {}, Transform* parent = nullptr) -> GameObject& {
        return Make(world, scene, name, at, parent);
    };
    // True for a part the test has not named in leaveOut; the name must match exactly.
    auto keep = [this](const char* name) { return !leaveOut.contains(name); };

    GameManager& manager = make("GameManager").AddComponent<GameManager>();
    // OpenGame loads the profile itself, as the controller's own start does.
    manager.SetEnabled(false);
    // Rises a quarter metre per metre along x, so that what is put on it shows where it went.
    Terrain& terrain = make("Terrain", {-50, -1, -50}).AddComponent<Terrain>();
    terrain.SetResolution(2);
    terrain.SetSize({100, 100});
    terrain.SetHeightScale(25);
    // Heights run along x first: 0 at x = -50 and 1 at x = 50, times 25, on a base of -1. At x = 8
    // the ground is at -1 + 0.25 * 58 = 13.5.
    terrain.SetHeights({0, 1, 0, 1});
    manager.fieldsController = &make("FieldsController").AddComponent<FieldsController>();
    manager.hay = world.templates().Find("Hay");
    manager.cutGrass = world.templates().Find("CutGrass");
    manager.feedPackage = world.templates().Find("FeedPackage");

    for (int f = 0; f < 2; ++f) {
        GameObject& ground = make("Field " + std::to_string(f), {40.0f * static_cast<float>(f), 0, 0});
        Field& field = ground.AddComponent<Field>();
        field.fieldInfo.fieldName = ground.name();
        // The saved grid and the cell objects below must have the same 2 by 3 shape, both indexed
        // [i][j]. Cell (1, 2) of the second field stands at x = 42, z = 4.
        field.fieldInfo.cells = FieldCellGrid(2, 3);
        field.fieldCells.resize(2);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 3; ++j) {
                GameObject& cellObject =
                    make("cell " + std::to_string(i) + " " + std::to_string(j),
                         ground.transform().position() + Vector3{2.0f * i, 0, 2.0f * j}, &ground.transform());
                FieldCell& cell = cellObject.AddComponent<FieldCell>();
                cell.fieldRef = &field;
                cell.wheatGrass =
                    &make("wheatGrass", cellObject.transform().position(), &cellObject.transform());
                field.fieldCells[i].push_back(&cell);
            }
        }
    }

    // The one vehicle that can be left out is the last, so the indices of the other two still
    // match their records.
    const int vehicles = keep("Vehicle3") ? 3 : 2;
    for (int i = 0; i < vehicles; ++i) {
        GameObject& car = make("Vehicle" + std::to_string(i + 1), {10.0f * static_cast<float>(i), 0, -20});
        CarView& view = car.AddComponent<CarView>();
        view.type = static_cast<CarType>(i);
        // The body is a separate child, and it is the pose of this view that the tests move and
        // compare, not that of the car object.
        view.view = &make("Body", car.transform().position(), &car.transform());
        manager.cars.push_back(&view);
    }

    if (keep("CowFeeder")) {
        // Two feeders, so that a test can give them different levels and see which one is saved.
        for (int k = 0; k < 2; ++k) {
            GameObject& feeder = make("Feeder " + std::to_string(k), {-10, 0, 10.0f * static_cast<float>(k)});
            feeder.AddComponent<CowFeeder>();
            make("Feed", feeder.transform().position(), &feeder.transform());
        }
    }
    if (keep("Paddock")) {
        GameObject& pen = make("Paddock", {-30, 0, 0});
        Paddock& paddock = pen.AddComponent<Paddock>();
        GameObject& points = make("SpawnPoints", {-30, 0, 0}, &pen.transform());
        // The points stand at x = -30, -31 and -32 with z = 5; the check on restored pigs relies
        // on these values.
        for (int k = 0; k < 3; ++k)
            make("Spawn " + std::to_string(k), {-30.0f - static_cast<float>(k), 0, 5}, &points.transform());
        paddock.spawnPoints = &points.transform();
        paddock.pig = world.templates().Find("Pig");
        for (int k = 0; k < 25; ++k)
            paddock.grass.push_back(&make("Grass " + std::to_string(k), {}, &pen.transform()));
    }
    if (keep("WaterPricep")) make("WaterCarter").AddComponent<WaterPricep>();
    if (keep("Pricep")) make("ContainerTrailer").AddComponent<Pricep>();
    if (keep("PigsPricep")) make("PigTrailer").AddComponent<PigsPricep>();
    if (keep("WaterTanks")) make("WaterTanks").AddComponent<WaterTanks>();
    if (keep("FogOfWar")) {
        // Started here: the controller's own start, which would, is not run.
        manager.fogOfWar = &make("MapCamera").AddComponent<FogOfWar>();
        manager.fogOfWar->Init();
    }
    return true;
}

} // namespace furrow::testing
