/*
 * Plays through the dairy side of the farm: feeders lose feed while the station makes milk, the
 * truck carries the milk off for sale, and the water tanks and the carter show their levels. The
 * fixture builds the feeders, the event counter and the mission controller, and a test adds the
 * other machines it needs. Objects and missions are set up before Begin(), which starts the scene,
 * and then time is advanced with Seconds() or Frames(). Results are read from the levels and
 * flags, the label texts, the mission's item counts and the player's gold.
 */
#include "tests/support/FarmScene.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/gameflow/CarView.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/CowMilking.h"
#include "game/livestock/MilkStation.h"
#include "game/livestock/MilkTruck.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/missions/EventCounter.h"

#include <vector>

namespace furrow::testing {
namespace {

// Three cow feeders with their feed and labels, the milking station over
// them, and the rate-us counter the station advances.
class DairyTest : public FarmScene {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        PlayerPrefs::SetInt(EventCounter::kRateUseKey, 1); // no rating prompt in the way
        events_ = &world().CreateObject("EventCounter").AddComponent<EventCounter>();
        missions_ = &MakeMissions();
        for (int k = 0; k < 3; ++k) {
            GameObject& trough = world().CreateObject("CowFeeder" + std::to_string(k + 1));
            // Created before the label so that it becomes the first child, which is where FeedOf
            // looks for it.
            world().CreateObject("Feed", &trough.transform());
            auto& feeder = trough.AddComponent<CowFeeder>();
            feeder.indicator = &world().CreateObject("Label", &trough.transform()).AddComponent<TextMesh>();
            feeders_.push_back(&feeder);
        }
    }

    // Called by the tests that need a station, before Begin(). It hands over the feeders made in
    // SetUp, so milking draws on the same objects the test inspects.
    MilkStation& MakeStation() {
        GameObject& barn = world().CreateObject("MilkingStation");
        auto& station = barn.AddComponent<MilkStation>();
        for (CowFeeder* f : feeders_)
            station.cowFeeders.emplace_back(f);
        station.indicator = &world().CreateObject("Label", &barn.transform()).AddComponent<TextMesh>();
        return station;
    }

    // Sets up mission 1 with a single action of the given kind. The list needs two entries because
    // the task is placed at index 1. Call it before Begin(), so that the machines find the mission
    // when they start.
    void Mission(ItemType kind) {
        Play(GameRegime::Missions, 1);
        missions_->tasks.resize(2);
        missions_->tasks[1].actionRequired = kind;
        missions_->tasks[1].quantityActionRequired = 1;
    }

    static GameObject& FeedOf(CowFeeder& f) { return f.transform().GetChild(0)->gameObject(); }

    EventCounter* events_ = nullptr;
    TaskController* missions_ = nullptr;
    std::vector<CowFeeder*> feeders_;
};

TEST_F(DairyTest, AFeederShowsItsLevelAndItsFeedOnlyFromAHundred) {
    Begin();
    CowFeeder& f = *feeders_[0];
    EXPECT_FALSE(FeedOf(f).activeSelf()); // hidden at start
    f.SetFillingLevel(100);
    EXPECT_TRUE(FeedOf(f).activeSelf());
    EXPECT_TRUE(f.full);
    EXPECT_EQ(f.indicator->text, "100%");
    // The feed is hidden again below a hundred, so the flag and the visible feed follow the level
    // both ways.
    f.SetFillingLevel(90);
    EXPECT_FALSE(FeedOf(f).activeSelf());
    EXPECT_FALSE(f.full);
    f.SetFillingLevel(150); // the mixer can overfill
    EXPECT_EQ(f.indicator->text, "150%");
    // The level is limited at the bottom but not at the top: -20 becomes 0, while 150 above was
    // kept.
    f.SetFillingLevel(-20);
    EXPECT_EQ(f.FillingLevel(), 0);
    EXPECT_EQ(f.indicator->text, "0%");
}

TEST_F(DairyTest, MilkingTakesTenFromEveryFeederEveryFiveSecondsUntilTheStationIsFull) {
    MilkStation& station = MakeStation();
    Begin();
    EXPECT_EQ(station.FillingLevel(), 0);
    EXPECT_EQ(station.indicator->text, "0%");
    feeders_[0]->SetFillingLevel(100);
    // Enough for three steps of ten, so this feeder runs dry long before the station is full, and
    // the third one starts empty.
    feeders_[1]->SetFillingLevel(30);
    // Taken just before milking, so the later check measures the one event added by filling the
    // station.
    const int counted = events_->Counter();

    station.Uploading();
    EXPECT_TRUE(station.filling);
    EXPECT_EQ(station.FillingLevel(), 10); // the first step at once
    EXPECT_EQ(feeders_[0]->FillingLevel(), 90);
    // The first step comes at 0 seconds and the others five seconds apart, so the ninth falls at
    // 40 and the tenth at 45. At 44.9 the level is 9 * 10 = 90, and the next 0.2 seconds cross the
    // last step.
    Seconds(44.9);
    EXPECT_EQ(station.FillingLevel(), 90);
    EXPECT_FALSE(station.full);
    Seconds(0.2);
    EXPECT_EQ(station.FillingLevel(), 100);
    EXPECT_TRUE(station.full);
    EXPECT_FALSE(station.filling);
    EXPECT_EQ(station.indicator->text, "100%");
    EXPECT_EQ(events_->Counter(), counted + 1);
    // Milk is made from empty feeders too; they stay at 0.
    EXPECT_EQ(feeders_[0]->FillingLevel(), 0);
    EXPECT_EQ(feeders_[1]->FillingLevel(), 0);
    EXPECT_EQ(feeders_[2]->FillingLevel(), 0);
    Seconds(10);
    EXPECT_EQ(station.FillingLevel(), 100); // the routine ended at its next turn
    // Only exactly 100 is full.
    station.SetFillingLevel(110);
    EXPECT_FALSE(station.full);
}

// Milking depends on which car the player drives. The test begins in the tractor, changes to the
// truck, empties the full station into it and expects a new round to start by itself.
TEST_F(DairyTest, WhileTheMilkTruckIsDrivenTheCowsAreMilkedWheneverTheStationIsEmpty) {
    MilkStation& station = MakeStation();
    auto& cows = world().CreateObject("Cows").AddComponent<CowMilking>();
    cows.station = &station;
    GameObject& body = MakeBody("MilkTruck", {0, 0, 0});
    auto& truck = body.AddComponent<MilkTruck>();
    CarView& view = body.AddComponent<CarView>();
    view.type = CarType::MilkTruck;
    GameObject& tractor = MakeBody("Tractor", {10, 0, 0});
    // The player sits in another car first, although the truck already stands in the scene; its
    // presence alone must not start the milking.
    manager().playerCar = &tractor.AddComponent<CarView>();
    Begin();
    Seconds(3);
    EXPECT_FALSE(station.filling); // nobody comes for the milk
    manager().playerCar = &view;
    // A little over a second is allowed for the cows to notice the change of car.
    Seconds(1.1);
    EXPECT_TRUE(station.filling);
    // Filling takes 45 seconds from the first step to the tenth, so 46 is enough whenever within
    // the last wait it began.
    Seconds(46);
    ASSERT_TRUE(station.full);
    truck.TakeMilk(station);
    EXPECT_TRUE(truck.full);
    EXPECT_EQ(missions_->ItemCount(ItemType::TakeMilk), 1);
    Seconds(1.1);
    EXPECT_TRUE(station.filling);
    // Just the first step of the new round, which shows that taking the milk had emptied the
    // station and that the count began again from 0.
    EXPECT_EQ(station.FillingLevel(), 10);
}

// The mission asks for milk to be taken, so the station has to be full from the start, without a
// wait for the cows. The truck must stay empty, or there would be no room for the mission's own
// load.
TEST_F(DairyTest, MilkMissionsStartWithAFullStationOrAFullTruck) {
    Mission(ItemType::TakeMilk);
    MilkStation& station = MakeStation();
    GameObject& body = MakeBody("MilkTruck", {0, 0, 0});
    auto& truck = body.AddComponent<MilkTruck>();
    Begin();
    EXPECT_TRUE(station.full);
    EXPECT_EQ(station.FillingLevel(), 100);
    EXPECT_EQ(events_->Counter(), 1);
    Frames(2);
    EXPECT_FALSE(truck.full); // the truck fills only for a sale
}

// The counterpart of the test above: for a sale the load is already in the truck, and the station
// is left unfilled.
TEST_F(DairyTest, AMilkSaleMissionStartsWithAFullTruckOnItsPanel) {
    Mission(ItemType::SoldMilk);
    MilkStation& station = MakeStation();
    GameObject& body = MakeBody("MilkTruck", {0, 0, 0});
    auto& truck = body.AddComponent<MilkTruck>();
    Begin(); // the panel's label is found at the controller's start, after the truck's
    manager().containerMilkTruckText = &world().CreateObject("MilkLabel").AddComponent<Text>();
    // The label was attached after the start, so the truck needs a frame to write its level there.
    Frames(2);
    EXPECT_TRUE(truck.full);
    EXPECT_EQ(truck.fillingLevel, 100);
    EXPECT_EQ(manager().containerMilkTruckText->text, "100%");
    EXPECT_FALSE(station.full);
    // The gold is compared with its value before the sale, so the test does not depend on what the
    // player starts with.
    const int gold = PlayerData::Gold();
    truck.SellMilk();
    EXPECT_EQ(PlayerData::Gold(), gold + MilkTruck::kMilkPrice);
    EXPECT_EQ(missions_->ItemCount(ItemType::SoldMilk), 1);
    // The first sale emptied the truck, so the second must leave the gold as it was and not pay
    // the price again.
    truck.SellMilk(); // nothing left to sell
    EXPECT_EQ(PlayerData::Gold(), gold + MilkTruck::kMilkPrice);
}

TEST_F(DairyTest, TheTanksShowTheirLevelOnEveryLabelAndNeverGoBelowZero) {
    GameObject& pad = world().CreateObject("WaterTanks");
    auto& tanks = pad.AddComponent<WaterTanks>();
    for (const char* name : {"LabelWest", "LabelEast"})
        tanks.indicators.emplace_back(&world().CreateObject(name, &pad.transform()).AddComponent<TextMesh>());
    Begin();
    tanks.SetFillingLevel(20);
    // Takes more than is there: 20 - 30 = -10, which is stored as 0, and both labels must show
    // that and not a negative number.
    tanks.SetFillingLevel(tanks.FillingLevel() - 30);
    EXPECT_EQ(tanks.FillingLevel(), 0);
    for (TextMesh* label : tanks.indicators)
        EXPECT_EQ(label->text, "0%");
}

// The carter writes its level in two places, on its own label and on the driver's panel, and both
// are checked along with the flag.
TEST_F(DairyTest, AWaterMissionStartsWithAFullCarterShownOnItAndOnItsPanel) {
    Mission(ItemType::WaterBought);
    GameObject& body = MakeBody("WaterCarter", {0, 0, 0});
    auto& carter = body.AddComponent<WaterPricep>();
    carter.indicator = &world().CreateObject("Label", &body.transform()).AddComponent<TextMesh>();
    Begin();
    // Attached after Begin(), so the panel's text is checked after the next change of level, while
    // the carter's own label already shows the level it started with.
    manager().containerWaterPricepText = &world().CreateObject("WaterLabel").AddComponent<Text>();
    EXPECT_EQ(carter.FillingLevel(), 100);
    EXPECT_TRUE(carter.full);
    EXPECT_EQ(carter.indicator->text, "100%");
    carter.SetFillingLevel(0);
    EXPECT_FALSE(carter.full);
    EXPECT_EQ(manager().containerWaterPricepText->text, "0%");
}

} // namespace
} // namespace furrow::testing
