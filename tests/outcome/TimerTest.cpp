/*
 * Checks the mission countdown: how seconds become a clock label, and when a Timer counts, stops
 * or is put away. Each fixture test first sets the level or game regime and calls Start, then
 * builds the timer, then runs one frame before it looks at the timer's state. The fixture counts
 * the TimeRunOut callback in runOuts, so a test can tell the event apart from a label that merely
 * reads zero.
 */
#include "game/missions/Timer.h"
#include "engine/core/Time.h"
#include "tests/outcome/MissionFixture.h"

namespace furrow::testing {
namespace {

TEST(TimerFormat, ReadsMinutesAndSecondsOfAClock) {
    // Fractions are cut, not rounded (75.5 shows 01:15), time below zero shows as 00:00, and whole
    // hours drop out: 3661 s is 1 h 1 min 1 s and shows 01:01.
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{75.5f, "01:15"}, {2, "00:02"},    {0, "00:00"},   {-3, "00:00"},
                 {599, "09:59"},   {3600, "00:00"}, {3661, "01:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(Timer::Format(c.seconds), c.shown) << c.seconds;
}

class TimerTest : public MissionFixture {
protected:
    Timer& MakeTimer(std::vector<int> levels, std::vector<float> times) {
        GameObject& go = world().CreateObject("Timer");
        // The panel lives on the screen, apart from the timer's own object.
        GameObject& panel = world().CreateObject("TimerPanel");
        GameObject& label = world().CreateObject("TimerText", &panel.transform());
        Timer& timer = go.AddComponent<Timer>();
        timer.timerObj = &panel;
        timer.timerText = &label.AddComponent<Text>();
        timer.levels = std::move(levels);
        timer.time = std::move(times);
        timer.TimeRunOut.AddCallback(&timer, [this] { ++runOuts; });
        return timer;
    }
    int runOuts = 0;
};

TEST_F(TimerTest, ListedLevelCountsDownSecondBySecondThenRunsOut) {
    Level(ItemType::Harvest, 5);
    Start();
    // The two lists pair up by index: level 1 is second in levels, so it gets the second time, 2 s
    // and not 30.
    Timer& timer = MakeTimer({4, 1}, {30, 2});
    world().Frame(kFrame);
    EXPECT_TRUE(timer.timerActive);
    EXPECT_EQ(timer.Label(), "00:02");
    Run(1);
    EXPECT_EQ(timer.Label(), "00:01");
    EXPECT_EQ(runOuts, 0);
    Run(1);
    EXPECT_EQ(timer.Label(), "00:00");
    EXPECT_EQ(runOuts, 1);
    EXPECT_TRUE(timer.gameObject().activeSelf()); // lost, not won: no controller to end it here
}

TEST_F(TimerTest, StoppedTimeDoesNotCountAndACompletedMissionPutsTheTimerAway) {
    Level(ItemType::Harvest, 1);
    Start();
    Timer& timer = MakeTimer({1}, {2});
    world().Frame(kFrame);
    Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(timer.Label(), "00:02");
    Time::SetTimeScale(1);
    controller->IncrementItem(ItemType::Harvest, 1);
    EXPECT_TRUE(timer.missionComplete);
    EXPECT_TRUE(timer.timerObj->activeSelf());
    // The panel is still up right after the win; both it and the timer's object must be gone
    // within this run.
    Run(2);
    EXPECT_FALSE(timer.gameObject().activeSelf());
    EXPECT_FALSE(timer.timerObj->activeSelf());
}

TEST_F(TimerTest, AnUnlistedLevelHasNoCountdownButStillHearsTheWin) {
    Level(ItemType::Harvest, 1);
    Start();
    Timer& timer = MakeTimer({2, 3}, {60, 90});
    world().Frame(kFrame);
    EXPECT_FALSE(timer.timerActive);
    EXPECT_FALSE(timer.timerText->gameObject().activeSelf());
    controller->IncrementItem(ItemType::Harvest, 1);
    EXPECT_TRUE(timer.missionComplete);
    Run(120);
    EXPECT_EQ(runOuts, 0);
}

TEST_F(TimerTest, FreeRideKeepsNoCountdownOfTheLastMissionLevelPlayed) {
    // Level 1 is listed in the timer below, so only the free regime keeps the countdown off.
    PlayerData::missionLevel = 1;
    Start(GameRegime::Free);
    Timer& timer = MakeTimer({1}, {2});
    world().Frame(kFrame);
    EXPECT_FALSE(timer.timerActive);
    EXPECT_FALSE(timer.timerObj->activeSelf());
    Run(5);
    EXPECT_EQ(runOuts, 0);
}

} // namespace
} // namespace furrow::testing
