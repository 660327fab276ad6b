/*
 * Checks how the player profile starts, saves, reloads and survives scene changes. Part of its
 * state is static on PlayerData, such as gold, levels and tutorial flags, while cars, trailers and
 * fields belong to the instance. The tests show two stores behind it: preferences, where the gold
 * key decides whether a save counts at all, and a data file that holds the vehicles. A usual path
 * is to open the menu, open a game, change something, save, and load again to see which store each
 * value came from.
 */
#include "game/profile/PlayerData.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/profile/ProfileTest.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

using Profile = ProfileTest;

// A plain global because the events are given a bare function, which cannot carry state. It keeps
// its value between tests in one process, so each test that counts sets it to 0 first.
int raised = 0;
void CountRaise() { ++raised; }

// The expected defaults, shared by the true first start and the one after ClearData. A failed
// ASSERT leaves only this helper; the calling test continues.
void ExpectFirstStartProfile(PlayerData& p) {
    EXPECT_EQ(PlayerData::Gold(), 1500);
    EXPECT_EQ(PlayerData::playerLevel, 1);
    EXPECT_EQ(PlayerData::highestLevel, 1);
    EXPECT_EQ(PlayerData::tutorialCompleted, 0);
    EXPECT_EQ(PlayerData::menuSteeringChoose, 1);
    ASSERT_EQ(p.playerCars.size(), 3u);
    const CarType types[] = {CarType::Traktor, CarType::Harvester, CarType::JCB};
    // Only the harvester can carry a load, so the other two have a maximum of 0.
    const int maxCapacity[] = {0, 1000, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const PlayerCar& car = p.playerCars[i];
        EXPECT_EQ(car.type, types[i]);
        EXPECT_TRUE(car.bought);
        EXPECT_FALSE(car.current);
        EXPECT_EQ(car.price, 0);
        EXPECT_EQ(car.tankVolume, 100);
        EXPECT_EQ(car.durability, 100);
        EXPECT_EQ(car.Capacity(), 0);
        EXPECT_EQ(car.maxCapacity, maxCapacity[i]);
        EXPECT_EQ(car.engineUpgrade + car.brakeUpgrade + car.steerUpgrade, 3);
    }
    ASSERT_EQ(p.playerTrailers.size(), 4u);
    const TraktorInstrumentType kinds[] = {TraktorInstrumentType::PricepContainer,
                                           TraktorInstrumentType::Mixer, TraktorInstrumentType::WaterPricep,
                                           TraktorInstrumentType::TentPricep};
    const int trailerMax[] = {1, 100, 100, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.playerTrailers[i].type, kinds[i]);
        EXPECT_TRUE(p.playerTrailers[i].bought);
        EXPECT_FALSE(p.playerTrailers[i].current);
        EXPECT_EQ(p.playerTrailers[i].maxCapacity, trailerMax[i]);
    }
    EXPECT_EQ(PlayerData::Fuel(), 100);
    EXPECT_EQ(PlayerData::MaxFuel, 100);
    EXPECT_EQ(PlayerData::Durability(), 100);
    EXPECT_EQ(PlayerData::MaxDurability, 100);
    ASSERT_TRUE(p.fieldInfos.has_value());
    EXPECT_TRUE(p.fieldInfos->Empty());
}

TEST_F(Profile, FirstStartMakesTheDefaultProfileAndLeavesAnyFileAlone) {
    // Five bytes that no save wrote. Finding them untouched later, with no error logged, shows
    // that a first start neither reads nor replaces the file.
    const std::vector<std::uint8_t> stray = {0, 1, 2, 3, 4};
    WriteSave(stray);
    raised = 0;
    // Subscribed before the menu opens because the events are raised while the profile loads: one
    // for fuel and one for durability make the 2 expected below.
    PlayerData::FuelChanged.Add(&CountRaise);
    PlayerData::DurabilityChanged.Add(&CountRaise);

    PlayerData& p = OpenMenu();

    ExpectFirstStartProfile(p);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(p.goToUpgradeMenuFlag);
    EXPECT_EQ(SaveBytes(), stray);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"playerDatav0_2.dat"});
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Profile, ClearDataThenLoadDataIsAFirstStartAndTheOldFarmComesBack) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    PlayerData::SetGold(700);
    PlayerData::highestLevel = 7;
    profile().TutorialCompleted();
    profile().playerCars[0].engineUpgrade = 4;
    ASSERT_TRUE(profile().SaveData());

    OpenMenu();
    // Removes the preferences but leaves the file on disk, so the load that follows sees no gold
    // key and falls back to the defaults.
    profile().ClearData();
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldCurrent"));
    ASSERT_TRUE(profile().LoadData());
    ExpectFirstStartProfile(profile());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));

    // The next load finds the key and the file: its farm, but the progress
    // cleared with the data (the levels and the tutorial start over).
    ASSERT_TRUE(profile().SaveData());
    ASSERT_TRUE(profile().LoadData());
    EXPECT_EQ(PlayerData::highestLevel, 1);
    EXPECT_EQ(PlayerData::tutorialCompleted, 0);
    // The defaults in memory had this upgrade at 1. Getting 4 back means the save just made did
    // not write the default cars over the old ones, while gold stays at the new 1500 and not the
    // earlier 700.
    EXPECT_EQ(profile().playerCars[0].engineUpgrade, 4);
    EXPECT_EQ(PlayerData::Gold(), 1500);
}

TEST_F(Profile, CarCapacityIgnoresLoadsAboveItsMaximum) {
    struct Case {
        int write;
        int expected;
    };
    PlayerCar harvester(CarType::Harvester, 0, true, 100, 100, 1000);
    // The cases run in order on the same car, each starting from what the last one left. After 0,
    // writing 5000 leaves 0; a version that cut the load to the maximum would give 1000 there.
    for (Case c : {Case{500, 500}, Case{1000, 1000}, Case{1001, 1000}, Case{0, 0}, Case{5000, 0}}) {
        harvester.SetCapacity(c.write);
        EXPECT_EQ(harvester.Capacity(), c.expected) << "after writing " << c.write;
    }
}

TEST_F(Profile, TrailerLoadAboveItsMaximumIsKeptThroughTheFile) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    // A trailer's capacity is a plain field without the check in the car's SetCapacity, so 5000
    // goes in, and neither saving nor loading may cut it to 1.
    profile().playerTrailers[0].capacity = 5000; // the container trailer's maximum is 1
    ASSERT_TRUE(profile().SaveData());
    Restart();
    OpenMenu();
    EXPECT_EQ(profile().playerTrailers[0].capacity, 5000);
}

TEST_F(Profile, EachTutorialRaisesItsEventOnceAndSavesNothing) {
    struct Case {
        const char* name;
        void (PlayerData::*complete)();
        int* flag;
    };
    // The flags are static, so their addresses are ordinary int pointers, while the methods need
    // an instance to be called on.
    const Case cases[] = {
        {"main", &PlayerData::TutorialCompleted, &PlayerData::tutorialCompleted},
        {"timber", &PlayerData::TutorialCompletedTimber, &PlayerData::tutorialCompletedTimber},
        {"tow", &PlayerData::TutorialCompletedTow, &PlayerData::tutorialCompletedTow}};
    PlayerData& p = OpenMenu();
    // Writes out whatever opening the menu left pending. Only from this clean state does IsDirty
    // at the end show that completing a tutorial touched no preference.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerData::TutorialComplitedEvent.Add(&CountRaise);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        (p.*c.complete)();
        (p.*c.complete)();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(*c.flag, 1);
    }
    EXPECT_FALSE(PlayerPrefs::IsDirty());
}

TEST_F(Profile, OnlyTheFirstProfileSurvivesSceneLoads) {
    PlayerData& first = OpenMenu();
    PlayerData::SetGold(900);
    // A second profile that loaded itself would take this.
    PlayerPrefs::SetInt("GoldCurrent", 5);

    for (const char* scene : {"menu", PlayerData::kGameScene, "menu"}) {
        SCOPED_TRACE(scene);
        world().LoadScene(scene);
        // Two frames give a second profile in the new scene time to start and be removed before
        // the count is taken.
        world().Frame(1.0 / 60);
        world().Frame(1.0 / 60);
        EXPECT_EQ(PlayerData::instance.get(), &first);
        EXPECT_EQ(world().FindObjectsOfType<PlayerData>().size(), 1u);
        EXPECT_EQ(first.gameObject().scene(), &world().persistentScene());
        EXPECT_EQ(PlayerData::Gold(), 900);
    }
    // The menu's own copy went with its object.
    EXPECT_EQ(world().activeScene().Find("Profile"), nullptr);
}

TEST_F(Profile, SteeringTypeComesFromThePreferencesNotTheArgument) {
    PlayerData& p = OpenMenu();
    // The stored 2 and the argument 3 differ on purpose, so the result tells which one was used.
    PlayerPrefs::SetInt("SteeringType", 2);
    PlayerData::SetGold(1234);
    EXPECT_TRUE(p.SetSteeringType(3));
    EXPECT_EQ(PlayerData::steeringType, 2);
    // The call also saves: the gold set above is in the preferences and nothing is left waiting to
    // be written.
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1234);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
}

} // namespace
} // namespace furrow::testing
