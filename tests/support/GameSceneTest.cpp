/*
 * Takes a test through the menu and into the game scene, both assembled in code by a builder that
 * the world calls by scene name. SetUp installs the advert settings, loads the menu and lets it
 * run; the test may then change the public-style options such as kinds or missionStart, because
 * BuildGame reads them only when OpenGame loads the game scene. OpenGame needs the profile created
 * by the menu. Afterwards Run advances time, and the lookup and log helpers report what the player
 * would see and what was logged.
 */
#include "tests/support/GameSceneTest.h"

#include "engine/core/SceneFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/TarvAdsManager.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/InGamePopup.h"
#include "game/missions/Task.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "game/traffic/MonoPull.h"
#include "game/vehicle/HeadLights.h"
#include "tests/support/FreshApplication.h"

#include <algorithm>
#include <stdexcept>

namespace furrow::testing {

// BuildGame pairs these names by index with its list of GameManager members, so both lists must
// keep the same order and length.
const std::vector<std::string> GameSceneTest::kPanels = {
    "HarvesterGUI", "FertilizerGUI", "SeederGUI",      "PlowGUI",       "SprinklerGUI",
    "JCBGUI",       "PricepGUI",     "WaterPricepGUI", "PigsPricepGUI", "MilkTruckGUI"};

void GameSceneTest::SetUp() {
    DataFolder::SetOverride(data_.path());
    FreshApplication();

    ads.sdkKey = std::string(86, 'k');
    ads.interstitialId = "inter-unit";
    ads.rewardedId = "reward-unit";
    ads.bannerId = "banner-unit";
    // Times are whole multiples of kFrame: a latency of 0.25 s is 2 frames, and an advert of 1 s
    // is 8.
    ads.network.latencySeconds = 0.25;
    ads.screen.interstitialSeconds = 1;
    ads.screen.rewardedSeconds = 1;
    // The settings are in place before the menu creates the ads manager.
    AdSettings::Override(ads);

    world_ = std::make_unique<World>();
    // The lambda captures this, so the world must not outlive the fixture. An unknown name returns
    // false with an error text, which the callers of LoadSceneNow turn into an exception.
    world_->SetSceneBuilder([this](World& w, Scene& scene, std::string& error) {
        if (scene.name() == "menu") return BuildMenu(w, scene);
        if (scene.name() == "game") return BuildGame(w, scene);
        error = "no such scene";
        return false;
    });
    std::string error;
    if (!world_->LoadSceneNow("menu", &error)) throw std::runtime_error(error);
    // The SDK starts and the adverts load while the player is in the menu.
    Run(1.5);
}

void GameSceneTest::TearDown() {
    // Destroying the world first also drops the builder and lets components go while their
    // class-wide state still exists.
    world_.reset();
    FreshApplication();
    DataFolder::SetOverride({});
}

GameManager& GameSceneTest::OpenGame(GameRegime regime) {
    PlayerData::SetGameRegime(regime);
    PlayerData::missionLevel = 1;
    // Mode and level are set before saving, and the save comes before the load, so the game scene
    // finds them in the profile.
    PlayerData::instance->SaveData();
    std::string error;
    if (!world_->LoadSceneNow("game", &error)) throw std::runtime_error(error);
    // Loading alone is not enough: the controller's start runs in this first frame.
    world_->Frame(kFrame);
    if (!GameManager::instance) throw std::runtime_error("the game scene has no controller");
    return manager();
}

// Runs enough whole frames to cover the time, rounding up: 1.5 s is 12 frames and 0.3 s is 3. The
// small margin keeps a computed duration a hair above a multiple of kFrame from costing an extra
// frame; zero runs none.
void GameSceneTest::Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame)
        world_->Frame(kFrame);
}

// Builds the same name that BuildGame gives the vehicle, so a type that is not in kinds ends in
// Object's exception.
CarView& GameSceneTest::Car(CarType type) {
    return *Object("Vehicle" + std::string(Name(type))).GetComponent<CarView>();
}

GameObject& GameSceneTest::Object(const std::string& path) {
    GameObject* go = world_->FindAny(path);
    // Throwing makes a mistyped path fail loudly, where Active would otherwise report it as merely
    // switched off.
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

// A switched-off parent makes this false even when the object itself is on.
bool GameSceneTest::Active(const std::string& path) { return Object(path).activeInHierarchy(); }

std::vector<std::string> GameSceneTest::ShownPanels() {
    std::vector<std::string> shown;
    // Results follow the order of kPanels. Each panel must exist under "Canvas", also in a scene
    // from gameJson, or Object throws.
    for (const std::string& panel : kPanels)
        if (Active("Canvas/" + panel)) shown.push_back(panel);
    return shown;
}

std::vector<std::string> GameSceneTest::TakeLog() {
    std::vector<std::string> lines;
    for (LogLine& line : Log::TakeRecent())
        lines.push_back(std::move(line.text));
    return lines;
}

// The search uses up the log whether or not it finds the text, so a second call cannot see the
// same lines. To look for several texts, call TakeLog once and search its result.
bool GameSceneTest::Logged(const std::string& text) {
    bool found = false;
    for (const std::string& line : TakeLog())
        found |= line.find(text) != std::string::npos;
    return found;
}

bool GameSceneTest::BuildMenu(World& w, Scene& scene) {
    // OpenGame saves through PlayerData::instance before the game scene is loaded, so the profile
    // has to come from the menu.
    w.CreateObjectIn(scene, "Profile").AddComponent<PlayerData>();
    w.CreateObjectIn(scene, "EventSystem").AddComponent<EventSystem>();
    GameObject& ads = w.CreateObjectIn(scene, "TarvAdsManager");
    ads.AddComponent<TarvAdsManager>();
    GameObject& placeholder = w.CreateObjectIn(scene, "AdCanvas", &ads.transform());
    placeholder.AddComponent<Canvas>();
    w.CreateObjectIn(scene, "FakeMessageText", &placeholder.transform()).AddComponent<Text>();
    GameObject& close = w.CreateObjectIn(scene, "CloseButton", &placeholder.transform());
    close.AddComponent<Image>();
    close.AddComponent<Button>();
    return true;
}

bool GameSceneTest::BuildGame(World& w, Scene& scene) {
    // A scene file replaces everything below, so kinds, missionCar, withBodies and the other build
    // options have no effect with it.
    if (!gameJson.empty()) {
        std::string error;
        if (!SceneFile::BuildJson(w, scene, Json::parse(gameJson), "game", error))
            throw std::runtime_error(error);
        return true;
    }
    auto make = [&](const std::string& name, Transform* parent = nullptr) -> GameObject& {
        return w.CreateObjectIn(scene, name, parent);
    };
    GameManager& m = make("GameManager").AddComponent<GameManager>();
    w.CreateObjectIn(scene, "EventSystem").AddComponent<EventSystem>();

    GameObject& pool = make("Pool");
    m.pull = &pool.AddComponent<MonoPull>();
    // The pool is nested as pool, kind, instance: the kind's object is named by the pool key, and
    // the one popup below it starts switched off, ready to be taken.
    GameObject& kind = make(InGamePopup::kPoolKey, &pool.transform());
    GameObject& popup = make("FloatingText", &kind.transform());
    popup.SetActive(false);
    InGamePopup& floating = popup.AddComponent<InGamePopup>();
    floating.text = &popup.AddComponent<TextMesh>();

    GameObject& start = make("Start");
    start.transform().SetPositionAndRotation({50, 0, 50}, Quaternion::Euler(0, 90, 0));
    TaskController& tasks = make("TaskController").AddComponent<TaskController>();
    Task level;
    level.carType = missionCar;
    // The "Start" object is always built, but the mission refers to it only on request; otherwise
    // startPosition keeps its default.
    if (missionStart) level.startPosition = &start.transform();
    // The configured level sits at index 1, the same number OpenGame puts in missionLevel, behind
    // an empty task at index 0.
    tasks.tasks = {Task{}, level};
    tasks.currentTask = level;
    m.taskController = &tasks;

    make("VehicleCamera").AddComponent<ChaseCamera>();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        GameObject& car = make("Vehicle" + std::string(Name(kinds[i])));
        // Vehicles stand 10 apart along x, so the third one is at x 20 and none share a position.
        car.transform().SetPosition({10.0f * static_cast<float>(i), 0, -20});
        CarView& view = car.AddComponent<CarView>();
        view.type = kinds[i];
        view.view = &car;
        if (withBodies) car.AddComponent<Rigidbody>().SetIsKinematic(true);
        car.AddComponent<VehicleController>().SetEnabled(leftOn);
        GameObject& lamp = make("Headlight", &car.transform());
        car.AddComponent<HeadLights>().lights = {&lamp.AddComponent<Light>()};
        // Designers leave every vehicle switched off; the controller picks.
        car.SetActive(leftOn);
        // The controller's list has the order of kinds, so a test can predict which vehicle comes
        // next.
        m.cars.push_back(&view);
    }
    m.playerMark = &make("PlayerMark");

    GameObject& canvas = make("Canvas");
    canvas.AddComponent<Canvas>();
    Transform* ui = &canvas.transform();
    GameObject& top = make("TopBar", ui);
    m.commonGameGUI = &top;
    m.moneyText = &make("Money", &top.transform()).AddComponent<Text>();
    GameObject& common = make("CommonGUI", ui);
    common.SetActive(false);
    m.commonGUI = &common;
    m.commonCarGUI = &make("CarGUI", ui);
    m.commonCarGUI->SetActive(false);
    m.fuelText = &make("Fuel", &m.commonCarGUI->transform()).AddComponent<Text>();
    m.breakingText = &make("Durability", &m.commonCarGUI->transform()).AddComponent<Text>();
    m.chooseNextCarButton = &make("NextCar", &common.transform()).AddComponent<Button>();
    m.Earn = &make("Earn", &common.transform()).AddComponent<Button>();
    m.lightOff = &make("LightOff", &common.transform());
    m.lightNear = &make("LightNear", &common.transform());
    m.lightFar = &make("LightFar", &common.transform());

    // Pointers to members let one loop create the panels and link them: index 3 is "PlowGUI" in
    // kPanels and individualPlowGUI here. A swapped entry would still compile but link the wrong
    // panel.
    Ref<Transform> GameManager::*fields[] = {
        &GameManager::individualHarvesterGUI,  &GameManager::individualFertilizerGUI,
        &GameManager::individualSeederGUI,     &GameManager::individualPlowGUI,
        &GameManager::individualSprinklerGUI,  &GameManager::individualJCBGUI,
        &GameManager::individualPricepGUI,     &GameManager::individualWaterPricepGUI,
        &GameManager::individualPigsPricepGUI, &GameManager::individualMilkTruckGUI};
    const std::vector<std::string> unlabelled = {"PlowGUI", "SprinklerGUI", "JCBGUI"};
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        GameObject& panel = make(kPanels[i], ui);
        panel.AddComponent<Image>();
        m.*fields[i] = &panel.transform();
        auto skip = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), kPanels[i]) != list.end();
        };
        // The panel is already linked at this point, so skipping leaves it without a percentage
        // label but otherwise complete.
        if (skip(unlabelled) || skip(panelsWithoutLabel)) continue;
        GameObject& holder = make("ContainerPercentage", &panel.transform());
        make("Value", &holder.transform()).AddComponent<Text>().text = "0%";
    }

    GameObject& window = make("FieldEndedAction", ui);
    window.SetActive(false);
    make("Message", &window.transform()).AddComponent<Text>();
    m.fieldEndedAction = &window.transform();
    // Both buttons share one layout and differ in the member that receives them. The name is
    // wrapped in std::string for the comparison because comparing two char pointers would compare
    // addresses.
    for (const char* name : {"Refill", "Repair"}) {
        GameObject& button = make(name, ui);
        button.AddComponent<Button>();
        make("Label", &button.transform()).AddComponent<Text>();
        (name == std::string("Refill") ? m.interactionButtonGO : m.interactionRepairButtonGO) = &button;
    }
    return true;
}

} // namespace furrow::testing
