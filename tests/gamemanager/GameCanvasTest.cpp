#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "game/GameTypes.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/TextManager.h"
#include "game/profile/PlayerData.h"
#include "game/vehicle/HornButton.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/ScreenLayout.h"

namespace furrow::testing {
namespace {

// Writes references as the paths of what they name.
class Paths : public WriteContext {
public:
    // An empty reference must stay a null Json, not an empty string, because the reference test
    // detects unfilled fields with is_null().
    Json PathOf(const GameObject* object) override { return object ? Json(object->path()) : Json(); }
};

// The game's own screen template, with two vehicles set up as scene files
// set them up, the controls pressed as a finger would.
class GameCanvas : public GameSceneTest {
protected:
    void SetUp() override {
        RegisterUiTypes();
        RegisterPhysicsTypes();
        RegisterNavTypes();
        RegisterRenderTypes();
        RegisterAnimTypes();
        RegisterVehicleTypes();
        RegisterAudioTypes();
        RegisterGameTypes();
        GameSceneTest::SetUp();
        gameJson = R"({"objects": [
          {"template": "GameCanvas", "name": "Canvas", "components": [
             {"type": "GameManager", "pull": "Pool", "playerMark": "Mark",
              "cars": ["Tractor", "Combine"], "resPoints": ["Gate", "Road"]}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Pool", "components": [{"type": "MonoPull"}], "children": [
             {"name": "Popup", "children": [{"template": "FloatingText", "active": false}]}]},
          {"name": "Mark"}, {"name": "Gate", "position": [0, 0, -20]}, {"name": "Road", "position": [120, 0, 0]},
          {"name": "Tractor", "active": false, "components": [
             {"type": "CarView", "carType": 0, "view": "Tractor"}, {"type": "VehicleController", "enabled": false}]},
          {"name": "Combine", "active": false, "position": [10, 0, 0], "components": [
             {"type": "CarView", "carType": 1, "view": "Combine"}, {"type": "VehicleController", "enabled": false}]}
        ]})";
    }
    bool Press(const std::string& path) { return Object(path).GetComponent<Button>()->Click(); }
};

TEST_F(GameCanvas, EveryReferenceOfTheControllerIsFoundInTheTemplate) {
    GameManager& m = OpenGame(GameRegime::Free);
    for (const std::string& line : TakeLog())
        EXPECT_EQ(line.find("No container text"), std::string::npos) << line;
    FieldList fields;
    m.Fields(fields);
    // What the scene leaves empty: the implements' controller, the task
    // controllers and the bots (objects of their own in the scene), the
    // character on foot, the map's fog and the farm templates come with other objects; the farm
    // has no garage panel yet.
    const std::vector<std::string> elsewhere = {
        "fieldsController", "fogOfWar",         "botController", "taskController", "freeRideTaskController",
        "playerPerson",     "playerHeadLights", "hay",           "cutGrass",       "feedPackage",
        "garageMenu"};
    Paths paths;
    for (const FieldHandle& f : fields.fields) {
        if (std::find(elsewhere.begin(), elsewhere.end(), f.name) != elsewhere.end()) continue;
        EXPECT_FALSE(f.ops->write(f.field, paths).is_null()) << f.name;
    }
    EXPECT_EQ(m.playerCar->type, CarType::Traktor);
    EXPECT_EQ(m.moneyText->text, "1500");
}

TEST_F(GameCanvas, TheNextVehicleButtonDrivesTheCombineAndShowsItsPanel) {
    OpenGame(GameRegime::Free);
    EXPECT_TRUE(Press("Canvas/CommonGUI/NextCar"));
    EXPECT_EQ(manager().playerCar->type, CarType::Harvester);
    // ShownPanels looks only at the panels named in kPanels, so the common controls may be visible
    // too. Comparing the whole list also proves that no other vehicle or trailer panel stayed on.
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"HarvesterGUI"});
    EXPECT_TRUE(Active("Canvas/HarvesterGUI/ReelToWorkStateButton"));
}

TEST_F(GameCanvas, PauseStopsTheClockAndResumeStartsIt) {
    OpenGame(GameRegime::Free);
    EXPECT_TRUE(Press("Canvas/TopBar/Pause"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("Canvas/PauseMenu"));
    EXPECT_TRUE(Press("Canvas/PauseMenu/Card/Resume"));
    // Active goes through Object, which throws for an unknown path, so a false result means the
    // menu exists and is hidden.
    EXPECT_FALSE(Active("Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameCanvas, TheTaskTextClosesAndLetsTimeRun) {
    GameManager& m = OpenGame(GameRegime::Free);
    // Time has to be stopped beforehand, otherwise the final check of the time scale would pass
    // even if the button did nothing to the clock.
    m.Pause(); // a free-ride task stops time while its text is read
    m.textManager->ShowText("Bring the bales home.");
    EXPECT_TRUE(Press("Canvas/TextPanel/Card/OkButton"));
    EXPECT_FALSE(Active("Canvas/TextPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameCanvas, TheLastLevelButtonOfTheLosePanelDoesNotStartTheLevelPaused) {
    GameManager& m = OpenGame(GameRegime::Missions);
    m.GameOver();
    ASSERT_TRUE(Active("Canvas/LoseScreen"));
    // Asserted, not just expected: the check after the press proves something only if the clock
    // really stood still before it.
    ASSERT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Press("Canvas/LoseScreen/Card/LoadLast"));
    EXPECT_EQ(Time::timeScale(), 1);
    // The press only requests the load; the scene changes later, so the test looks for a pending
    // load and does not run a frame.
    EXPECT_TRUE(world().sceneLoadPending());
}

TEST_F(GameCanvas, ARescueCallPaysAndPutsTheVehicleOnARescuePoint) {
    GameManager& m = OpenGame(GameRegime::Free);
    // From (100, 0, 5) Road is about 20.6 away and Gate about 103, so Road is the nearer point and
    // the one expected below.
    m.playerTransform->SetPosition({100, 0, 5});
    EXPECT_TRUE(Press("Canvas/CommonGUI/Rescue"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Press("Canvas/RescuePanel/Card/CallButton"));
    // A new profile starts with 1500 gold, so the call costs 200.
    EXPECT_EQ(PlayerData::Gold(), 1300);
    EXPECT_FALSE(Active("Canvas/RescuePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(m.playerTransform->position(), (Vector3{120, 0, 0}));
}

// Every screen the game is laid out for. A vehicle's
// panel and a trailer's panel share a place: only the tractor tows, and it
// has no panel of its own.
TEST_F(GameCanvas, TheControlsFitEveryScreenWithoutCoveringEachOther) {
    GameManager& m = OpenGame(GameRegime::Free);
    const std::vector<const char*> common = {
        "TopBar/Pause",      "TopBar/Money",     "CarGUI/Fuel",       "CarGUI/Durability", "CarGUI/Refill",
        "CarGUI/RefillCost", "CarGUI/Repair",    "CarGUI/RepairCost", "CarGUI/Sell",       "CarGUI/Horn",
        "CommonGUI/NextCar", "CommonGUI/Lights", "CommonGUI/Earn",    "CommonGUI/Rescue",  "Controls/Wheel",
        "Controls/Brake",    "Controls/Gas",     "MessagePanel",      "FieldEndedAction",  "Timer"};
    const std::vector<std::vector<const char*>> panels = {{"HarvesterGUI", "HarvesterGUI/FillTubeButton"},
                                                          {"WaterPricepGUI"}};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.front());
        m.TurnOffCarsGUI();
        std::vector<GameObject*> controls;
        for (const auto* list : {&common, &panel})
            for (const char* c : *list) {
                controls.push_back(&Object(std::string("Canvas/") + c));
                controls.back()->SetActive(true);
            }
        for (Vector2 screen : kScreens) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
            Canvas::SetScreenSize(screen);
            EXPECT_EQ(OffScreen(controls), std::vector<std::string>{});
            EXPECT_EQ(Overlaps(controls), std::vector<std::string>{});
        }
    }
    Canvas::SetScreenSize({1280, 720});
}

// The horn sounds while a finger holds its button, through the screen's
// event system as a player's touch goes, and stops when it lifts.
TEST_F(GameCanvas, TheHornSoundsWhileAFingerHoldsItsButton) {
    PlayerData::instance->TutorialCompleted(); // a player who has been through it
    OpenGame(GameRegime::Free);
    // The interstitial that opens free ride, closed once it lets the player.
    Run(ads.screen.interstitialSeconds + 0.5);
    if (Active("AdScreen/Panel")) {
        ASSERT_TRUE(Press("AdScreen/CloseButton"));
    }
    ASSERT_TRUE(Active("Canvas/CarGUI/Horn"));
    GameObject& button = Object("Canvas/CarGUI/Horn");
    auto* horn = button.GetComponent<HornButton>();
    ASSERT_TRUE(horn);
    auto& rt = *button.GetComponent<RectTransform>();
    const Vector2 at = rt.LocalToScreen((rt.rect().min() + rt.rect().max()) * 0.5f);
    const int finger = 3;
    Graphic* under = UiRaycaster::Raycast(UiTree::Of(world()), at);
    ASSERT_TRUE(under && under->transform().IsChildOf(button.transform()))
        << "the horn is covered by " << (under ? under->gameObject().path() : std::string("nothing"));
    Input::TouchDown(finger, at);
    Run(0.25);
    EXPECT_TRUE(horn->playSound);
    EXPECT_TRUE(horn->hornSound->isPlaying());
    Input::TouchUp(finger, at);
    Run(0.25);
    EXPECT_FALSE(horn->playSound);
    EXPECT_FALSE(horn->hornSound->isPlaying());
}

// The service areas lie far apart, so the buttons they offer take turns in
// the sell button's place; laid out once above, they are left out below.
const char* const kSellButtonsPlace[] = {"CarGUI/Shop", "CarGUI/Dealer", "CarGUI/WaterShop", "CarGUI/Garage"};

TEST_F(GameCanvas, TheServiceButtonsTakeTurnsInOnePlace) {
    OpenGame(GameRegime::Free);
    auto& sell = *Object("Canvas/CarGUI/Sell").GetComponent<RectTransform>();
    for (const char* b : kSellButtonsPlace) {
        auto& r = *Object(std::string("Canvas/") + b).GetComponent<RectTransform>();
        // Equal lower and upper corners mean the same place and the same size, so the buttons must
        // match the sell button exactly, not just lie near it.
        EXPECT_EQ(r.LocalToScreen(r.rect().min()), sell.LocalToScreen(sell.rect().min())) << b;
        EXPECT_EQ(r.LocalToScreen(r.rect().max()), sell.LocalToScreen(sell.rect().max())) << b;
    }
}

// The farm's own controls (the implements' hitch and sprayer buttons) share
// the screen with the game's.
TEST_F(GameCanvas, NoButtonOfTheGameSceneCoversAnother) {
    std::string error;
    ASSERT_TRUE(SceneFile::LoadProject(error)) << error;
    Json scene;
    ASSERT_TRUE(SceneFile::ReadJson(Assets::ScenePath("game"), scene, error)) << error;
    gameJson = scene.dump();
    GameManager& m = OpenGame(GameRegime::Free);
    m.ChooseCar(CarType::Harvester);
    m.SetOnTrailersGUI(TraktorInstrumentType::WaterPricep);
    for (const char* shown : {"Canvas/CarGUI/Refill", "Canvas/CarGUI/Repair"})
        Object(shown).SetActive(true);
    std::vector<GameObject*> buttons;
    for (const auto& object : world().activeScene().objects()) {
        GameObject& o = *object;
        if (!o.GetComponent<Selectable>() && !o.GetComponent<SteeringWheel>()) continue;
        if (std::any_of(std::begin(kSellButtonsPlace), std::end(kSellButtonsPlace),
                        [&](const char* b) { return o.path() == std::string("Canvas/") + b; }))
            continue;
        // Windows cover the game on purpose; their buttons are alone on screen.
        if (o.path().starts_with("GarageCanvas/") || o.path().starts_with("CheatsCanvas/CheatsMenu/"))
            continue;
        if (o.path().rfind("Canvas/", 0) == 0 && !o.path().starts_with("Canvas/CommonGUI") &&
            !o.path().starts_with("Canvas/CarGUI") && !o.path().starts_with("Canvas/Controls") &&
            !o.path().starts_with("Canvas/TopBar") && !o.path().starts_with("Canvas/HarvesterGUI") &&
            !o.path().starts_with("Canvas/WaterPricepGUI"))
            continue;
        for (Transform* t = &o.transform(); t; t = t->parent())
            t->gameObject().SetActive(true);
        buttons.push_back(&o);
    }
    ASSERT_GT(buttons.size(), 10u);
    for (Vector2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Canvas::SetScreenSize(screen);
        EXPECT_EQ(Overlaps(buttons), std::vector<std::string>{});
    }
    Canvas::SetScreenSize({1280, 720});
}

} // namespace
} // namespace furrow::testing
