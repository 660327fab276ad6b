/*
 * Checks damage from two ends: balls rolled at walls show which knocks a CrashSensor reports, and
 * hand-built collisions passed to the vehicles' sensors show what a DamageController makes of
 * them. The fixture opens a Missions game and adds the sensors first; each test then creates its
 * counter, which starts on the chosen level. From there a hit is followed through the label, the
 * popups and the number of losses.
 */
#include "game/vehicle/DamageController.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/render/TextMesh.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/InGamePopup.h"
#include "game/profile/PlayerData.h"
#include "game/vehicle/CrashSensor.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/PhysicsScene.h"

namespace furrow::testing {
namespace {

// Balls rolled at walls: the sensor on each ball hears its own knock.
TEST(CrashSensor, OnlyKnocksFromSixMetresASecondOnAndNeverOnALogCount) {
    World w;
    // 5.9 and 6 bracket the threshold, and 6 itself is reported. The log walls are struck at 12
    // and 9, well above it, so the silence there comes from what was hit and not from the speed.
    struct Case {
        const char* wall;
        float speed;
        int reported;
    } cases[] = {
        {"Fence", 5.9f, 0}, {"Fence", 6, 1}, {"Fence", 12, 1}, {"LogPile", 12, 0}, {"TruckLog", 9, 0}};
    std::vector<int> heard(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case has its own lane, 10 apart along x (case 3 runs at x = 30), so all the balls
        // can roll in one world without reaching a neighbour's wall.
        const float x = 10.0f * static_cast<float>(i);
        MakeBox(w, cases[i].wall, {x, 0, 5}, {4, 4, 1});
        GameObject& ball = MakeBall(w, "Ball", {x, 0, 0}, 0.5f, false);
        ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, cases[i].speed});
        ball.AddComponent<CrashSensor>().CollisionHappened.AddCallback(&ball, [&heard, i] { ++heard[i]; });
    }
    Steps(w, 100);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(heard[i], cases[i].reported) << cases[i].wall << " at " << cases[i].speed;
}

// A knock as the physics reports it to the vehicle.
Collision Knock(GameObject& other, float speed) {
    Collision c;
    c.gameObject = &other;
    c.relativeVelocity = {0, 0, -speed};
    c.contacts.push_back({});
    return c;
}

class DamageControllerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenGame(GameRegime::Missions);
        // Hit() uses the sensor without checking for null, so a car that a test strikes must have
        // been given one here.
        for (CarType type : kinds)
            Car(type).gameObject().AddComponent<CrashSensor>();
        manager().YouLose.AddCallback(&manager(), [this] { ++losses; });
        wall = &world().CreateObject("Fence");
    }

    // The counter as the level's scene holds it, started on the given level.
    DamageController& Counter(std::vector<int> levels, int level) {
        PlayerData::missionLevel = level;
        GameObject& go = world().CreateObject("DamageCounter");
        GameObject& panel = world().CreateObject("Damage");
        DamageController& d = go.AddComponent<DamageController>();
        d.damageObj = &panel;
        d.damageText = &world().CreateObject("Value", &panel.transform()).AddComponent<Text>();
        d.levels = std::move(levels);
        // The level, the panel, the text and the list must all be in place before this frame, on
        // which the counter starts.
        world().Frame(kFrame);
        return d;
    }

    // Calls the sensor's handler directly, so the result can be checked without running a frame.
    // The default speed of 8 lies above the 6 from which a knock is reported.
    void Hit(CarType car, float speed = 8) {
        Car(car).GetComponent<CrashSensor>()->OnCollisionEnter(Knock(*wall, speed));
    }

    int Popups(const std::string& text) {
        int n = 0;
        // A popup without a text component counts as 0, and the others add 1 only on an exact
        // match.
        for (InGamePopup* p : world().FindObjectsOfType<InGamePopup>())
            n += p->text && p->text->text == text;
        return n;
    }

    GameObject* wall = nullptr;
    int losses = 0;
};

TEST_F(DamageControllerTest, OnAListedLevelEveryHardHitTakesOneAndTheLastLosesTheLevel) {
    DamageController& d = Counter({4, 7}, 7);
    EXPECT_TRUE(d.damageObj->activeSelf());
    EXPECT_EQ(d.Label(), "3/3");
    Hit(CarType::Traktor, 3); // a soft knock
    EXPECT_EQ(d.Label(), "3/3");
    for (const char* left : {"2/3", "1/3"}) {
        Hit(CarType::Traktor);
        EXPECT_EQ(d.Label(), left);
        EXPECT_EQ(losses, 0);
    }
    EXPECT_EQ(Popups("Damaged"), 2);
    // The third counted hit uses up the last point: the label goes from 1/3 to 0/3, the loss is
    // raised once and the time scale drops to 0.
    Hit(CarType::Traktor);
    EXPECT_EQ(d.Label(), "0/3");
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Time::timeScale(), 0);
    Hit(CarType::Traktor);
    EXPECT_EQ(d.Label(), "0/3") << "the wreck's later knocks change nothing";
    EXPECT_EQ(losses, 1);
}

TEST_F(DamageControllerTest, OnAnUnlistedLevelThePanelStaysHiddenAndHitsAreNotCounted) {
    DamageController& d = Counter({4, 7}, 5);
    EXPECT_FALSE(d.damageObj->activeSelf());
    EXPECT_FALSE(d.damageActive);
    // Four hits are one more than the durability of 3, so if they counted, the level would be lost
    // as well.
    for (int i = 0; i < 4; ++i)
        Hit(CarType::Traktor);
    EXPECT_EQ(d.durability, 3);
    EXPECT_EQ(losses, 0);
}

TEST_F(DamageControllerTest, TheVehicleSwitchedToCountsItsHitsAndTheParkedOneNoLonger) {
    DamageController& d = Counter({1}, 1);
    Hit(CarType::Traktor);
    manager().ChooseCar(CarType::Harvester);
    // The tractor is the parked vehicle by now, so the label must keep the 2/3 it reached before
    // the switch.
    Hit(CarType::Traktor);
    EXPECT_EQ(d.Label(), "2/3");
    Hit(CarType::Harvester);
    EXPECT_EQ(d.Label(), "1/3");
}

TEST_F(DamageControllerTest, TheBlockerSilencesHitsForFiveSeconds) {
    DamageController& d = Counter({1}, 1);
    d.DamageBlocker();
    Hit(CarType::Traktor);
    // This hit falls 4.875 s into the block and is still ignored; another 0.25 s makes 5.125 s, so
    // the next one counts.
    Run(4.875);
    Hit(CarType::Traktor);
    EXPECT_EQ(d.Label(), "3/3");
    Run(0.25);
    Hit(CarType::Traktor);
    EXPECT_EQ(d.Label(), "2/3");

    d.carEv = nullptr;
    TakeLog();
    d.DamageBlocker();
    EXPECT_TRUE(Logged("DamageController - DamageBlocker() - carEv == null"));
}

} // namespace
} // namespace furrow::testing
