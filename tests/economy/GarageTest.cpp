/*
 * Loads the menu scene into a World and works its garage, trailer and upgrade panels as a player
 * would: a panel opens when its object is switched on, and buttons are clicked by path. The tests
 * then compare labels, models and sounds with the vehicles and money in PlayerData and the gold in
 * PlayerPrefs. Much of that state is static, so the fixture renews the application before and
 * after each test. Loops over cases close the panel each time, so that the next opening shows the
 * changed records.
 */
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/ads/TarvAdsManager.h"
#include "game/economy/GarageMenu.h"
#include "game/economy/GarageTrailerMenu.h"
#include "game/economy/UpgradeController.h"
#include "game/gameflow/MenuController.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"
#include "tests/support/FreshApplication.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace furrow::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game's menu scene with its garage panels and upgrade panel, on a
// first-start profile (1500 money, three vehicles and four trailers owned).
class MenuGarage : public ::testing::Test {
protected:
    // The data folder is redirected before the application is renewed, and the types are
    // registered before the scene that uses them is loaded. A scene that fails to load throws,
    // which GoogleTest reports as a failure without running the test body.
    void SetUp() override {
        DataFolder::SetOverride(data_.path());
        FreshApplication();
        RegisterUiTypes();
        RegisterGameTypes();
        SceneFile::Install(world);
        std::string error;
        if (!world.LoadSceneNow("menu", &error)) throw std::runtime_error(error);
        world.Frame(kFrame);
    }
    void TearDown() override {
        // Comes before the override is cleared, so that anything it does on disk still lands in
        // the temp folder.
        FreshApplication();
        DataFolder::SetOverride({});
    }

    // Throws instead of returning null, so a mistyped path fails the test with that path in the
    // message.
    GameObject& At(const std::string& path) {
        GameObject* go = world.FindAny(path);
        if (!go) throw std::runtime_error("no object at " + path);
        return *go;
    }
    // Passes on what Click() returns. True means that the button took the click, not that anything
    // was bought: a press with too little money returns true as well.
    bool Press(const std::string& path) { return At(path).GetComponent<Button>()->Click(); }
    std::string Label(const std::string& path) { return At(path).GetComponent<Text>()->text; }
    bool Interactable(const std::string& path) { return At(path).GetComponent<Button>()->interactable; }
    PlayerData& profile() { return *PlayerData::instance; }
    std::vector<PlayerCar>& cars() { return profile().playerCars; }
    // Gives the index of the vehicle flagged as current, or -1 if there is none. Each record has
    // its own flag, so two could be set at once; that is reported as a failure, and the later
    // index is returned.
    int Current() const {
        int n = -1, i = 0;
        for (const PlayerCar& car : PlayerData::instance->playerCars) {
            if (car.current) {
                EXPECT_EQ(n, -1) << "two current vehicles";
                n = i;
            }
            ++i;
        }
        return n;
    }
    GarageMenu& Open() {
        At("Canvas/Garage").SetActive(true);
        return *At("Canvas/Garage").GetComponent<GarageMenu>();
    }
    void Close() { At("Canvas/Garage").SetActive(false); }
    bool ModelShown(const char* kind) { return At(std::string("GarageSet/Cars/") + kind).activeSelf(); }
    // Reads the preference and not the profile, so it shows whether a purchase was passed on to
    // PlayerPrefs.
    static int SavedGold() { return PlayerPrefs::GetInt("GoldCurrent"); }

    // Declared before world, so it is destroyed after it and the folder outlives the scene.
    TempFolder data_;
    World world;
};

TEST_F(MenuGarage, OpensOnTheCurrentVehicleOrMakesTheFirstOneCurrent) {
    struct Case {
        int current; // -1: none
        int shown;
        const char* model;
    };
    for (Case c : {Case{-1, 0, "Traktor"}, Case{2, 2, "JCB"}, Case{1, 1, "Harvester"}}) {
        SCOPED_TRACE(c.current);
        // Rewrites every flag: -1 matches no index and clears them all, while 2 marks the third
        // vehicle alone.
        for (std::size_t i = 0; i < cars().size(); ++i)
            cars()[i].current = static_cast<int>(i) == c.current;
        GarageMenu& g = Open();
        EXPECT_EQ(g.numberCar, c.shown);
        EXPECT_EQ(Current(), c.shown);
        EXPECT_TRUE(ModelShown(c.model));
        // Three vehicles give the indices 0 to 2, so Left is off at 0, Right is off at 2, and both
        // work at 1.
        EXPECT_EQ(Interactable("Canvas/Garage/Left"), c.shown > 0);
        EXPECT_EQ(Interactable("Canvas/Garage/Right"), c.shown < 2);
        EXPECT_TRUE(At("GarageSet/GarageCamera").activeSelf());
        Close();
        EXPECT_FALSE(ModelShown(c.model)) << "models are put away with the panel";
    }
}

TEST_F(MenuGarage, BrowsingAloneMakesTheShownVehicleCurrent) {
    Open();
    ASSERT_TRUE(Press("Canvas/Garage/Right"));
    EXPECT_TRUE(ModelShown("Harvester"));
    EXPECT_FALSE(ModelShown("Traktor"));
    Close();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(PlayerData::Gold(), 1500);
}

TEST_F(MenuGarage, BuyingForExactlyTheMoneyOwnsAndFillsTheVehicleAndSavesIt) {
    cars()[1].bought = false;
    // The price equals the starting money, the edge where 1500 - 1500 leaves 0. Tank and fuel
    // start at 30, so the values of 100 below must come from the purchase.
    cars()[1].price = 1500;
    cars()[1].tankVolume = 30;
    PlayerData::SetFuel(30);
    Open();
    ASSERT_TRUE(Press("Canvas/Garage/Right"));
    EXPECT_EQ(Label("Canvas/Garage/buy/Label"), "1500");
    EXPECT_TRUE(At("Canvas/Garage/buy/CoinPlate/Coin").GetComponent<Image>()->enabled());
    ASSERT_TRUE(Press("Canvas/Garage/buy"));
    EXPECT_TRUE(cars()[1].bought);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(SavedGold(), 0);
    EXPECT_EQ(AudioManager::currentClip, "purchase") << "the menu's own sound catalogue";
    EXPECT_EQ(Label("Canvas/Garage/buy/Label"), GaragePanel::kOwned);
    EXPECT_FALSE(At("Canvas/Garage/buy/CoinPlate/Coin").GetComponent<Image>()->enabled());
    EXPECT_EQ(cars()[1].tankVolume, 100);
    EXPECT_EQ(PlayerData::Fuel(), 100);
    EXPECT_EQ(PlayerData::Durability(), 100);
    EXPECT_EQ(PlayerData::MaxFuel, 100);
}

// Money never goes below zero and a damaged record never pays the player.
TEST_F(MenuGarage, TooLittleMoneyOrABadPriceBuysNothing) {
    struct Case {
        int gold, price;
        bool bought;
    };
    // 1501 is one coin too much. Subtracting -100 would raise 1500 to 1600, and a balance of -1
    // may not even take something free. 0 for 0 is a valid purchase.
    for (Case c : {Case{1500, 1501, false}, Case{1500, -100, false}, Case{-1, 0, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " for " + std::to_string(c.price));
        cars()[2].bought = false;
        cars()[2].price = c.price;
        cars()[2].current = true;
        PlayerData::SetGold(c.gold);
        Open();
        ASSERT_TRUE(Press("Canvas/Garage/buy"));
        EXPECT_EQ(cars()[2].bought, c.bought);
        EXPECT_EQ(PlayerData::Gold(), c.bought ? c.gold - c.price : c.gold);
        EXPECT_EQ(Label("Canvas/Garage/buy/Label"), c.bought ? GaragePanel::kOwned : std::to_string(c.price));
        EXPECT_EQ(AudioManager::currentClip, c.bought ? "purchase" : "");
        Close();
        // The clip name is static and outlasts the panel, so it is cleared to keep one case's
        // sound out of the next check.
        AudioManager::currentClip.clear();
    }
}

TEST_F(MenuGarage, TheFiguresFollowTheUpgradeLevels) {
    GarageMenu& g = Open();
    g.SpeedList = {20, 25, 30};
    g.KList = {5, 4, 6};
    g.ShowSelectCar();
    EXPECT_EQ(Label("Canvas/Garage/Stats/Engine"), "SPEED: 30");
    EXPECT_EQ(Label("Canvas/Garage/Stats/Breaks"), "BREAKS: 10");
    EXPECT_EQ(Label("Canvas/Garage/Stats/Tires"), "TIRES 10");
    cars()[0].engineUpgrade = 3;
    cars()[0].steerUpgrade = 2;
    g.KList[0] = 2.5f;
    // The labels hold text written by ShowSelectCar, so it is called again after the lists and the
    // record have changed. The brake level is untouched, yet BREAKS goes from 10 to 5 with
    // KList[0] halved.
    g.ShowSelectCar();
    EXPECT_EQ(Label("Canvas/Garage/Stats/Engine"), "SPEED: 35");
    EXPECT_EQ(Label("Canvas/Garage/Stats/Breaks"), "BREAKS: 5");
    EXPECT_EQ(Label("Canvas/Garage/Stats/Tires"), "TIRES 7.5");
}

TEST_F(MenuGarage, ATrailerBoughtIsSavedAndItsBuyButtonGoes) {
    profile().playerTrailers[3].bought = false;
    profile().playerTrailers[3].price = 700;
    At("Canvas/GarageTrailers").SetActive(true);
    EXPECT_FALSE(At("Canvas/GarageTrailers/buy").activeSelf()) << "the first trailer is owned";
    // From the first trailer, three steps lead to index 3, the last of four, where Right switches
    // off.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press("Canvas/GarageTrailers/Right"));
    EXPECT_FALSE(Interactable("Canvas/GarageTrailers/Right"));
    EXPECT_TRUE(At("GarageSet/Trailers/TentPricep").activeSelf());
    EXPECT_EQ(Label("Canvas/GarageTrailers/Stats/Engine"), "SPEED: 3");
    ASSERT_TRUE(At("Canvas/GarageTrailers/buy").activeSelf());
    EXPECT_EQ(Label("Canvas/GarageTrailers/buy/Label"), "700");
    ASSERT_TRUE(Press("Canvas/GarageTrailers/buy"));
    EXPECT_TRUE(profile().playerTrailers[3].bought);
    EXPECT_TRUE(profile().playerTrailers[3].current);
    EXPECT_EQ(PlayerData::Gold(), 800);
    EXPECT_EQ(SavedGold(), 800);
    EXPECT_FALSE(At("Canvas/GarageTrailers/buy").activeSelf());
}

// The upgrade panel over the tractor, the first vehicle of the first start.
class MenuUpgrades : public MenuGarage {
protected:
    // Hides MenuGarage::Open, so Open() in these tests means the upgrade panel. The inherited
    // Close() still acts on the garage, which is why the tests here switch this panel off by its
    // path.
    UpgradeController& Open() {
        At("Canvas/Upgrades").SetActive(true);
        return *At("Canvas/Upgrades").GetComponent<UpgradeController>();
    }
    std::string Level(const char* ladder) {
        return Label(std::string("Canvas/Upgrades/") + ladder + "/Level");
    }
    std::string Price(const char* ladder) {
        return Label(std::string("Canvas/Upgrades/") + ladder + "/Price/Value");
    }
};

TEST_F(MenuUpgrades, ANewVehicleStartsEveryLadderAtLevelOneForAThousand) {
    Open();
    for (const char* ladder : {"Engine", "Brakes", "Steering"}) {
        EXPECT_EQ(Level(ladder), "LEVEL 1") << ladder;
        EXPECT_EQ(Price(ladder), "1000") << ladder;
        EXPECT_TRUE(Interactable(std::string("Canvas/Upgrades/") + ladder + "/Button")) << ladder;
    }
    EXPECT_TRUE(At("UpgradeSet/MainCamera").activeSelf());
}

TEST_F(MenuUpgrades, EachLadderChargesItsPriceOnceAndSavesAtOnce) {
    struct Case {
        const char* ladder;
        // Names the counter that belongs to the ladder: cars()[0].*c.level reads engineUpgrade in
        // the first case and brakeUpgrade in the second.
        int PlayerCar::*level;
    };
    for (Case c : {Case{"Engine", &PlayerCar::engineUpgrade}, Case{"Brakes", &PlayerCar::brakeUpgrade},
                   Case{"Steering", &PlayerCar::steerUpgrade}}) {
        SCOPED_TRACE(c.ladder);
        // Refilled for each ladder, since the case before spent it all. 1000 pays for exactly one
        // step, and the next costs 1500.
        PlayerData::SetGold(1000);
        Open();
        ASSERT_TRUE(Press(std::string("Canvas/Upgrades/") + c.ladder + "/Button"));
        EXPECT_EQ(cars()[0].*c.level, 2);
        EXPECT_EQ(PlayerData::Gold(), 0);
        EXPECT_EQ(SavedGold(), 0);
        EXPECT_EQ(AudioManager::currentClip, "purchase");
        EXPECT_EQ(Level(c.ladder), "LEVEL 2");
        EXPECT_EQ(Price(c.ladder), "1500");
        // 0 of 1500: nothing happens.
        ASSERT_TRUE(Press(std::string("Canvas/Upgrades/") + c.ladder + "/Button"));
        EXPECT_EQ(cars()[0].*c.level, 2);
        EXPECT_EQ(PlayerData::Gold(), 0);
        At("Canvas/Upgrades").SetActive(false);
    }
    // The other vehicles keep their own levels.
    EXPECT_EQ(cars()[1].engineUpgrade, 1);
    EXPECT_EQ(cars()[2].brakeUpgrade, 1);
}

TEST_F(MenuUpgrades, NineHundredNinetyNineBuysNothing) {
    // One coin short of the 1000 for the first step. The button still takes the click, so the
    // refusal has to come from the purchase itself.
    PlayerData::SetGold(999);
    Open();
    ASSERT_TRUE(Press("Canvas/Upgrades/Engine/Button"));
    EXPECT_EQ(cars()[0].engineUpgrade, 1);
    EXPECT_EQ(PlayerData::Gold(), 999);
    EXPECT_EQ(AudioManager::currentClip, "");
    EXPECT_EQ(Level("Engine"), "LEVEL 1");
}

TEST_F(MenuUpgrades, TheTopLevelIsCompleteAndNeverCharged) {
    cars()[0].engineUpgrade = 11;
    // More than the 10000 on the label, so it is the top level and not a lack of money that stops
    // the upgrade.
    PlayerData::SetGold(50000);
    UpgradeController& u = Open();
    EXPECT_EQ(Level("Engine"), "LEVEL 11");
    EXPECT_EQ(Price("Engine"), "10000");
    EXPECT_FALSE(Interactable("Canvas/Upgrades/Engine/Button"));
    EXPECT_TRUE(Interactable("Canvas/Upgrades/Brakes/Button"));
    EXPECT_TRUE(Interactable("Canvas/Upgrades/Steering/Button"));
    u.UpgradeEngine(); // as a call from anywhere but the disabled button
    EXPECT_EQ(cars()[0].engineUpgrade, 11);
    EXPECT_EQ(PlayerData::Gold(), 50000);
}

// From the level list: the tractor's preview camera, the level and start
// buttons instead of the garage, and a start before any level was chosen
// plays the newest level unlocked, never the placeholder level 0.
TEST_F(MenuUpgrades, InMissionModeThePanelLeadsBackToTheLevels) {
    auto* menu = world.FindObjectOfType<MenuController>();
    ASSERT_NE(menu, nullptr);
    menu->SetGameRegimeMissions();
    menu->OnSceneChonsen("game");
    // No level is picked in this test, so Play has to fall back on this value and missionLevel
    // becomes 4.
    PlayerData::highestLevel = 4;
    Open();
    EXPECT_TRUE(At("Canvas/Upgrades/Levels").activeSelf());
    EXPECT_TRUE(At("Canvas/Upgrades/Play").activeSelf());
    EXPECT_FALSE(At("Canvas/Upgrades/GarageButton").activeSelf());
    EXPECT_TRUE(At("UpgradeSet/TraktorView").activeSelf());
    EXPECT_FALSE(At("UpgradeSet/MainCamera").activeSelf());
    ASSERT_TRUE(Press("Canvas/Upgrades/Play"));
    EXPECT_EQ(PlayerData::missionLevel, 4);
    EXPECT_EQ(PlayerData::GameRegime(), GameRegime::Missions);
}

// On every phone and tablet the garages (a trailer on sale, so its buy
// button shows) and the upgrade panel in both modes keep their view,
// figures, prices and buttons on the screen and apart.
TEST_F(MenuUpgrades, TheGaragesAndTheUpgradePanelFitEveryScreenWithTheirPartsApart) {
    profile().playerTrailers[0].bought = false;
    profile().playerTrailers[0].price = 700;
    auto* menu = world.FindObjectOfType<MenuController>();
    ASSERT_NE(menu, nullptr);
    auto check = [&](const char* panel) {
        SCOPED_TRACE(panel);
        At(panel).SetActive(true);
        const auto parts = Parts(At(panel));
        // With an empty list of parts the checks below would pass without having looked at
        // anything.
        ASSERT_GE(parts.size(), 8u);
        for (Vector2 screen : kScreens) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
            Canvas::SetScreenSize(screen);
            // Comparing with an empty vector makes a failure print the entries found, which a
            // plain empty() check would not.
            EXPECT_EQ(OffScreen(parts), std::vector<std::string>{});
            EXPECT_EQ(Crowded(At(panel)), std::vector<std::string>{});
        }
        // The screen size is static, so it is put back before the next panel opens.
        Canvas::SetScreenSize({1280, 720});
        At(panel).SetActive(false);
    };
    check("Canvas/Garage");
    check("Canvas/GarageTrailers");
    check("Canvas/Upgrades");
    // Mission mode swaps the garage button for the level and start buttons, so the same panel is
    // measured again with a different set of parts.
    menu->SetGameRegimeMissions();
    check("Canvas/Upgrades");
}

} // namespace
} // namespace furrow::testing
