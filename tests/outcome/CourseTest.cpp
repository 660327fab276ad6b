/*
 * Tests what lies around a mission's task: checkpoints that move the target zone on, the panel
 * shown after a win, and the panel that sells a rescue. Each test builds its objects in the
 * fixture's world, fills the component's public fields by hand and calls its entry points
 * directly. Regime, level and gold travel through PlayerData's static state, so they are set
 * before the call that depends on them.
 */
#include "game/gameflow/RescueLogic.h"
#include "game/gameflow/WinScreen.h"
#include "game/missions/Checkpoint.h"
#include "tests/outcome/MissionFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace furrow::testing {
namespace {

using CourseTest = MissionFixture;

TEST_F(CourseTest, CheckpointsHandTheZoneOnOnceAndTheLastOneHidesTheArrow) {
    GameObject& first = world().CreateObject("Checkpoint1");
    GameObject& last = world().CreateObject("Checkpoint2");
    last.transform().SetPosition({12, 0, 80});
    last.SetActive(false);
    Checkpoint& a = first.AddComponent<Checkpoint>();
    a.newTarget = &last.transform();
    Checkpoint& b = last.AddComponent<Checkpoint>();
    // The arrow shows only for a task with a radius; at 0 it would be hidden from the start and
    // the last check on it would prove nothing.
    Level(ItemType::No, 0).radius = 4;
    Start();
    BoxCollider& player = Collider("Player");

    a.OnTriggerEnter(Collider("Untagged"));
    EXPECT_FALSE(a.reached);
    a.OnTriggerEnter(player);
    EXPECT_TRUE(a.reached);
    EXPECT_EQ(controller->transform().position(), Vector3(12, 0, 80));
    EXPECT_TRUE(last.activeSelf());
    EXPECT_FALSE(first.activeSelf());

    // Moves the zone away from (12, 0, 80), so a second hand-over by the same checkpoint would
    // show as a jump back there.
    controller->transform().SetPosition({});
    a.OnTriggerEnter(player); // a second time: nothing
    EXPECT_EQ(controller->transform().position(), Vector3());

    EXPECT_TRUE(arrow->activeSelf());
    b.OnTriggerEnter(player);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(last.activeSelf());
}

TEST_F(CourseTest, WinPanelCountsTheFreeRideRewardOnRealTimeAndHidesItInMissions) {
    // Four entries make level 3 the last: levels 1 and 2 have a successor at index 2 and 3, level
    // 3 has none, so its next button stays closed.
    controller->tasks.resize(4);
    GameObject& panel = world().CreateObject("WinMenu");
    GameObject& label = world().CreateObject("Money", &panel.transform());
    GameObject& winPanel = world().CreateObject("WinPanel", &panel.transform());
    GameObject& bonus = world().CreateObject("Bonus", &winPanel.transform());
    GameObject& next = world().CreateObject("NextLevelButton", &panel.transform());
    WinScreen& screen = panel.AddComponent<WinScreen>();
    screen.money = &label.AddComponent<Text>();
    screen.nextLevelButton = &next.AddComponent<Button>();
    panel.SetActive(false);

    PlayerData::SetGameRegime(GameRegime::Free);
    screen.Show(250);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(panel.activeSelf());
    // Show has set the time scale to 0, so the count can only advance on real time. One frame must
    // land strictly between 0 and 250.
    world().Frame(kFrame);
    int shown = std::stoi(screen.money->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 250);
    Run(1);
    EXPECT_EQ(screen.money->text, "250");

    struct Case {
        int level;
        bool nextOpen;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    PlayerData::SetGameRegime(GameRegime::Missions);
    for (const Case& c : cases) {
        PlayerData::missionLevel = c.level;
        panel.SetActive(false);
        screen.Show(500);
        EXPECT_EQ(screen.nextLevelButton->interactable, c.nextOpen) << c.level;
    }
    EXPECT_FALSE(bonus.activeSelf());
    EXPECT_FALSE(screen.money->enabled());
}

TEST_F(CourseTest, RescueCallNeedsMoreThanItsPrice) {
    GameObject& panel = world().CreateObject("RescuePanel");
    GameObject& call = world().CreateObject("Call", &panel.transform());
    panel.SetActive(false);
    RescueLogic& rescue = panel.AddComponent<RescueLogic>();
    rescue.callButton = &call.AddComponent<Button>();
    for (int money : {200, 201}) {
        PlayerData::SetGold(money);
        // Nothing but closing and reopening the panel follows the change of gold, so activation
        // itself has to refresh the button.
        panel.SetActive(false);
        panel.SetActive(true);
        EXPECT_EQ(rescue.callButton->interactable, money > 200) << money;
    }
    // The gold is still 201 from the last pass; the price of 200 leaves 1.
    rescue.PayForRescue();
    EXPECT_EQ(PlayerData::Gold(), 1);
}

} // namespace
} // namespace furrow::testing
