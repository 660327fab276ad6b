/*
 * Opens a game scene for each test, calls one of the GameManager's side services, and checks what
 * it leaves behind: headlights and their icon, pooled popup texts, the trip to the upgrade menu, a
 * window's close button, tutorial flags and the map button. OpenGame has to come first, because
 * the manager and the objects looked up by path come from it. Results are read back from scene
 * objects, the profile, the stored preferences and the time scale. Where a frame is run before a
 * check, the effect is expected only after that frame.
 */
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/TextMesh.h"
#include "game/gameflow/InGamePopup.h"
#include "game/gameflow/PanelSwitch.h"
#include "game/profile/PlayerData.h"
#include "game/vehicle/HeadLights.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

using Services = GameSceneTest;

TEST_F(Services, TheLightSwitchStepsTheHeadlightsAndItsIcon) {
    GameManager& m = OpenGame(GameRegime::Free);
    Light& lamp = *Object("VehicleTraktor/Headlight").GetComponent<Light>();
    EXPECT_FALSE(lamp.enabled());

    // Rows are successive presses on one manager, so their order matters: each starts from the
    // state the row before left, going from off to near, far and back to off.
    const struct {
        LightStates state;
        const char* icon;
        float range, intensity;
    } presses[] = {
        {LightStates::NEAR, "LightNear", 30, 3},
        {LightStates::FAR, "LightFar", 50, 8},
        {LightStates::OFF, "LightOff", 50, 8}, // off keeps the last beam's settings
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.icon);
        m.ChangeLight();
        EXPECT_EQ(m.playerHeadLights->lightState, p.state);
        // All three icons are looked at after each press, so an icon left on from the previous
        // state fails as well as a missing one.
        for (const char* icon : {"LightOff", "LightNear", "LightFar"})
            EXPECT_EQ(Active(std::string("Canvas/CommonGUI/") + icon), std::string(icon) == p.icon);
        EXPECT_EQ(lamp.enabled(), p.state != LightStates::OFF);
        EXPECT_EQ(lamp.range, p.range);
        EXPECT_EQ(lamp.intensity, p.intensity);
    }
}

TEST_F(Services, AVehicleWithoutHeadlightsIsReportedAndItsSwitchDoesNothing) {
    GameManager& m = OpenGame(GameRegime::Free);
    // The harvester is the vehicle that follows the tractor, so it is the one the next switch
    // reaches.
    world().Destroy(Object("VehicleHarvester").GetComponent<HeadLights>());
    Run(kFrame);
    // Messages from the scene's opening are taken out here, so the one expected below has to come
    // from the switch.
    TakeLog();

    m.ChooseNextCar();
    EXPECT_TRUE(Logged("There's no headlights on player's car"));
    EXPECT_EQ(m.playerHeadLights.get(), nullptr);
    m.ChangeLight();
    // A working press leaves exactly one icon active. Finding all three active shows that the call
    // did not touch them.
    for (const char* icon : {"LightOff", "LightNear", "LightFar"})
        EXPECT_TRUE(Active(std::string("Canvas/CommonGUI/") + icon));
}

TEST_F(Services, APopupRisesFromAPooledTextAboveTheVehicle) {
    GameManager& m = OpenGame(GameRegime::Free);
    // A quarter turn about z carries the local up (0, 1, 0) to (-1, 0, 0), so a lift along the
    // vehicle's up changes x and leaves y alone.
    m.playerTransform->SetPositionAndRotation({4, 1, 2}, Quaternion::Euler(0, 0, 90));

    m.Popup("Damaged");

    // The pool's kind keeps its template first; what is lent is a copy.
    GameObject& shown = Object("Pool/Popup").transform().GetChild(1)->gameObject();
    EXPECT_TRUE(shown.activeInHierarchy());
    EXPECT_EQ(shown.GetComponent<TextMesh>()->text, "Damaged");
    EXPECT_EQ(shown.GetComponent<InGamePopup>()->color, Color::white());
    // Lifted along the vehicle's own up, which lies along -x here.
    Vector3 at = shown.transform().position();
    // The lift is 0.2: 4 - 0.2 = 3.8. A lift along the world's up would have given x = 4 and y =
    // 1.2.
    EXPECT_NEAR(at.x, 3.8f, 1e-4);
    EXPECT_NEAR(at.y, 1, 1e-4);
    EXPECT_NEAR(at.z, 2, 1e-4);
    // A second one while the first still floats takes a new copy.
    m.Popup("-30 sec");
    // Template, the copy still showing "Damaged", and the new copy. Reusing the first copy would
    // leave the count at 2.
    EXPECT_EQ(Object("Pool/Popup").transform().childCount(), 3);
}

TEST_F(Services, TheUpgradeButtonFlagsTheProfileAndGoesToTheMenuRunning) {
    GameManager& m = OpenGame(GameRegime::Free);
    // Pausing also brings the time scale to 0, so the 1 expected at the end means that the way to
    // the menu resumed it.
    m.Pause(); // the button sits in the pause menu
    m.UpgradeFlag();
    // The flag is checked before the frame runs because the call itself must set it; the scene
    // change is checked after.
    EXPECT_TRUE(PlayerData::instance->goToUpgradeMenuFlag);
    Run(kFrame);
    EXPECT_EQ(world().activeScene().name(), "menu");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Services, AWindowsOwnButtonClosesItAndResumesWhenItPaused) {
    GameManager& m = OpenGame(GameRegime::Free);
    // Both rounds share one manager. The first leaves the game paused, so the second pauses a
    // paused game and closing must still bring the time scale back to 1.
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        GameObject& window = world().CreateObject("Window");
        // Inactive while it is put together, so the panel cannot become active before closeButton
        // and resumeOnClose are set.
        window.SetActive(false);
        Button& ok = world().CreateObject("Ok", &window.transform()).AddComponent<Button>();
        PanelSwitch& panel = window.AddComponent<PanelSwitch>();
        panel.closeButton = &ok;
        panel.resumeOnClose = resume;
        panel.Show();
        m.Pause();
        EXPECT_TRUE(ok.Click());
        EXPECT_FALSE(window.activeSelf());
        EXPECT_EQ(Time::timeScale(), resume ? 1 : 0);
    }
}

TEST_F(Services, TutorialWrappersCompleteTheirFlagAndSave) {
    const struct {
        // Pairs a wrapper with the static profile field it must set, so one loop body serves both.
        void (GameManager::*complete)();
        int* flag;
    } cases[] = {
        {&GameManager::TutorialCompletedTimber, &PlayerData::tutorialCompletedTimber},
        {&GameManager::TutorialCompletedTow, &PlayerData::tutorialCompletedTow},
    };
    GameManager& m = OpenGame(GameRegime::Missions);
    for (const auto& c : cases) {
        // Gold moves by one before each call, so what an earlier round stored no longer matches
        // and the comparison needs a fresh write.
        PlayerData::SetGold(PlayerData::Gold() + 1);
        (m.*c.complete)();
        EXPECT_EQ(*c.flag, 1);
        EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), PlayerData::Gold());
    }
}

TEST_F(Services, TheMapButtonFollowsOnlyWhileTheCharacterIsOnFoot) {
    GameManager& m = OpenGame(GameRegime::Free);
    GameObject& person = world().CreateObject("Person");
    GameObject& map = world().CreateObject("MapButton");
    m.playerPerson = &person.transform();
    m.playerMapButton = &map.AddComponent<Button>();

    m.EnableElementsForPlayerGUI(false);
    EXPECT_FALSE(map.activeSelf());
    // With the character's object inactive, switching the elements on must leave the button
    // hidden.
    person.SetActive(false);
    m.EnableElementsForPlayerGUI(true);
    EXPECT_FALSE(map.activeSelf());
    person.SetActive(true);
    // The call is repeated after the character returns, since it is the call that is expected to
    // bring the button back.
    m.EnableElementsForPlayerGUI(true);
    EXPECT_TRUE(map.activeSelf());
}

} // namespace
} // namespace furrow::testing
