#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiModule.h"
#include "engine/vehicle/VehicleComponents.h"
#include "game/GameTypes.h"
#include "game/gameflow/PlayerData.h"
#include "tests/gamemanager/GameSceneTest.h"

namespace furrow::testing {
namespace {

// Writes references as the paths of what they name.
class Paths : public WriteContext {
public:
    Json PathOf(const GameObject* object) override { return object ? Json(object->path()) : Json(); }
};

// The game's own screen template, with two vehicles set up as scene files
// set them up, the controls pressed as a finger would.
class GameCanvas : public GameSceneTest {
protected:
    void SetUp() override {
        UiModule::Register();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterVehicleComponents();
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
    // What the scene leaves empty: the implements' controller, the
    // character on foot and the farm templates come with other objects.
    const std::vector<std::string> elsewhere = {"fieldsController", "playerMapButton",  "taskController",
                                                "playerPerson",     "playerHeadLights", "hay",
                                                "cutGrass",         "feedPackage"};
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
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"HarvesterGUI"});
    EXPECT_TRUE(Active("Canvas/HarvesterGUI/ReelToWorkStateButton"));
}

TEST_F(GameCanvas, PauseStopsTheClockAndResumeStartsIt) {
    OpenGame(GameRegime::Free);
    EXPECT_TRUE(Press("Canvas/TopBar/Pause"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("Canvas/PauseMenu"));
    EXPECT_TRUE(Press("Canvas/PauseMenu/Card/Resume"));
    EXPECT_FALSE(Active("Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameCanvas, TheTaskTextClosesAndLetsTimeRun) {
    GameManager& m = OpenGame(GameRegime::Free);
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
    ASSERT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Press("Canvas/LoseScreen/Card/LoadLast"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(world().sceneLoadPending());
}

TEST_F(GameCanvas, ARescueCallPaysAndPutsTheVehicleOnARescuePoint) {
    GameManager& m = OpenGame(GameRegime::Free);
    m.playerTransform->SetPosition({100, 0, 5});
    EXPECT_TRUE(Press("Canvas/CommonGUI/Rescue"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Press("Canvas/RescuePanel/Card/CallButton"));
    EXPECT_EQ(PlayerData::Gold(), 1300);
    EXPECT_FALSE(Active("Canvas/RescuePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(m.playerTransform->position(), (Vector3{120, 0, 0}));
}

} // namespace
} // namespace furrow::testing
