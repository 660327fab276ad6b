/*
 * Drives the real menu scene the way a player does, by pressing buttons found by their path, and
 * checks which panels show, what reaches the profile, the preferences and the save file, and
 * whether a scene load is queued. The fixture points the data folder at a temporary one, registers
 * the component types and opens the menu before each test. PlayerData is static and outlives a
 * scene load, so tests change it and call OpenMenu() again to see how the menu starts from a given
 * profile. Presses that should start the game are checked before another frame runs.
 */
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/ads/TarvAdsManager.h"
#include "game/gameflow/MenuController.h"
#include "game/profile/PlayerData.h"
#include "game/profile/SaveFile.h"
#include "tests/support/FreshApplication.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPrefKeys[] = {"GoldCurrent", "SteeringType", "saveExist", "firstRun", "rateUse"};

// The game's own menu scene from the assets, on a fresh data folder: a first
// start unless a test sets the profile up otherwise.
class MenuSceneTest : public ::testing::Test {
protected:
    // The order matters: the folder is redirected before anything may read or write data, and the
    // types are registered before the scene that uses them is loaded.
    void SetUp() override {
        DataFolder::SetOverride(data_.path());
        FreshApplication();
        RegisterUiTypes();
        RegisterGameTypes();
        SceneFile::Install(world);
        OpenMenu();
    }
    // The application is reset while the override still points at the temporary folder, and only
    // then is the override lifted, so that nothing done by the reset can touch the real data
    // folder.
    void TearDown() override {
        FreshApplication();
        DataFolder::SetOverride({});
    }

    // Also used in the middle of a test to come back to the menu. The controller is looked up
    // again after each load, so fields set on the earlier one have to be set anew. A failed ASSERT
    // here leaves only this function, not the calling test.
    void OpenMenu() {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("menu", &error)) << error;
        world.Frame(kFrame);
        menu = world.FindObjectOfType<MenuController>();
        ASSERT_NE(menu, nullptr);
    }
    // Finds hidden objects too, which Shown() relies on to answer false for them. It throws
    // because ASSERT macros need a function returning void; GoogleTest reports the exception as a
    // failure of the test.
    GameObject& At(const std::string& path) {
        GameObject* go = world.FindAny(path);
        if (!go) throw std::runtime_error("no object at " + path);
        return *go;
    }
    bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
    // A press on the button: false when it is hidden or not interactable.
    bool Click(const std::string& path) {
        Button* button = At(path).GetComponent<Button>();
        if (!button) throw std::runtime_error(path + " is not a button");
        bool clicked = button->Click();
        // Lets the effects of the press settle before the caller looks. Where a press should queue
        // a scene load, the tests call Button::Click() themselves instead, so that
        // sceneLoadPending() is read before any frame runs.
        world.Frame(kFrame);
        return clicked;
    }
    // Works for a first start and for a later one: the steering panel comes up only while no
    // choice has been made, and is answered with the wheel when it does. Ends on the level panel.
    void ChooseMissions() {
        ASSERT_TRUE(Click("Canvas/MainMenu/StartButton"));
        if (Shown("Canvas/ChooseSteering")) {
            ASSERT_TRUE(Click("Canvas/ChooseSteering/Card/Wheel"));
        }
        ASSERT_TRUE(Click("Canvas/ChooseGameMode/Card/Missions"));
    }
    // The same path as ChooseMissions() up to the game mode, ending on the choice between a new
    // farm and a saved one.
    void ChooseFreeRide() {
        ASSERT_TRUE(Click("Canvas/MainMenu/StartButton"));
        if (Shown("Canvas/ChooseSteering")) {
            ASSERT_TRUE(Click("Canvas/ChooseSteering/Card/Wheel"));
        }
        ASSERT_TRUE(Click("Canvas/ChooseGameMode/Card/FreeRide"));
    }
    static std::string Level(int n) { return "Canvas/Levels/Card/Grid/Level" + std::to_string(n); }
    fs::path SavePath() const { return data_ / "playerDatav0_2.dat"; }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // on return. They are plain words, good for tests that care about the file being there rather
    // than about its content.
    void WriteSave(const std::string& bytes) const { std::ofstream(SavePath(), std::ios::binary) << bytes; }

    World world;
    MenuController* menu = nullptr;

private:
    // Destroyed with the fixture, which is after TearDown() has lifted the override.
    TempFolder data_;
};

TEST_F(MenuSceneTest, FirstStartAsksForTheSteeringOnceThenGoesStraightToTheGameMode) {
    EXPECT_EQ(PlayerData::menuSteeringChoose, 0) << "cleared by the start button";
    EXPECT_TRUE(PlayerPrefs::HasKey("GoldCurrent")) << "and saved";

    ASSERT_TRUE(Click("Canvas/MainMenu/StartButton"));
    EXPECT_TRUE(Shown("Canvas/ChooseSteering"));
    EXPECT_FALSE(Shown("Canvas/ChooseGameMode"));
    ASSERT_TRUE(Click("Canvas/ChooseSteering/Card/Tilt"));
    EXPECT_FALSE(Shown("Canvas/ChooseSteering"));
    EXPECT_TRUE(Shown("Canvas/ChooseGameMode"));

    // Back in the menu later: the profile remembers the choice was made.
    OpenMenu();
    ASSERT_TRUE(Click("Canvas/MainMenu/StartButton"));
    EXPECT_FALSE(Shown("Canvas/ChooseSteering"));
    EXPECT_TRUE(Shown("Canvas/ChooseGameMode"));
}

// The in-game upgrade button sends the player to the upgrade panel; the
// start button behind it still leads on, this time and the next.
TEST_F(MenuSceneTest, AfterTheUpgradeButtonTheMenuOpensOnTheUpgradesAndStillStarts) {
    // Marks the steering as already chosen, so that the start button leads straight to the game
    // mode below.
    PlayerData::menuSteeringChoose = 0;
    PlayerData::instance->goToUpgradeMenuFlag = true;
    OpenMenu();
    EXPECT_TRUE(Shown("Canvas/Upgrades"));
    // The flag is used up by opening the menu once, which is why the second OpenMenu() at the end
    // shows no upgrades.
    EXPECT_FALSE(PlayerData::instance->goToUpgradeMenuFlag);
    ASSERT_TRUE(Click("Canvas/Upgrades/Back"));
    EXPECT_FALSE(Shown("Canvas/Upgrades"));
    ASSERT_TRUE(Click("Canvas/MainMenu/StartButton"));
    EXPECT_TRUE(Shown("Canvas/ChooseGameMode"));
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/Upgrades"));
}

TEST_F(MenuSceneTest, SteeringChoiceIsStoredAndTakenIntoTheProfile) {
    struct Case {
        const char* tile;
        int type;
    };
    for (Case c : {Case{"Wheel", 1}, {"Tilt", 2}, {"Buttons", 3}}) {
        // A choice closes the panel, so it is opened again by hand for each tile; a button in a
        // hidden panel would refuse the press.
        At("Canvas/ChooseSteering").SetActive(true);
        ASSERT_TRUE(Click(std::string("Canvas/ChooseSteering/Card/") + c.tile)) << c.tile;
        EXPECT_EQ(PlayerPrefs::GetInt("SteeringType", -1), c.type) << c.tile;
        EXPECT_EQ(PlayerData::steeringType, c.type) << c.tile;
    }
    // No tile gives 0, so this value goes in through the method directly. It must be stored like
    // the others, which the -1 default tells apart from a missing key.
    menu->SetSteering(0);
    EXPECT_EQ(PlayerPrefs::GetInt("SteeringType", -1), 0);
    EXPECT_EQ(PlayerData::steeringType, 0);
}

// Covers how the highest level and the open-all switch combine. With highest 0 the profile is
// raised to 1 and level 1 opens. With highest 12 and all open, levels 1 to 9 lose their lock;
// level 12 keeps its lock and hidden number, yet has the unlocked picture and can be pressed,
// while 10 and 11 stay shut.
TEST_F(MenuSceneTest, MissionsUnlockTheLevelsOfTheProfile) {
    struct Case {
        int highest;
        bool openAll;
        int unlocked; // levels 1..unlocked open
        int picture;  // the level with the unlocked picture
        int highestAfter;
    };
    for (Case c : {Case{3, false, 3, 3, 3},
                   {3, true, 9, 3, 3},
                   {0, false, 1, 1, 1},
                   {12, true, 9, 12, 12},
                   {30, false, 30, 30, 30}}) {
        // Each case needs a fresh scene, since the buttons keep the look the case before gave
        // them. The settings come after the load and before ChooseMissions(), whose last press
        // applies them to the levels.
        OpenMenu();
        menu->lvl_opened = "lvl_opened";
        menu->openAllLevels = c.openAll;
        PlayerData::highestLevel = c.highest;
        ChooseMissions();
        SCOPED_TRACE("highestLevel " + std::to_string(c.highest) + (c.openAll ? ", all open" : ""));
        EXPECT_TRUE(Shown("Canvas/Levels"));
        EXPECT_EQ(PlayerData::highestLevel, c.highestAfter);
        for (int n = 1; n <= 30; ++n) {
            GameObject& level = At(Level(n));
            Button& button = *level.GetComponent<Button>();
            const bool open = n <= c.unlocked;
            EXPECT_EQ(button.interactable, open || n == c.picture) << n;
            // The lock is found by its position among the children, the number by its name, so
            // reordering a level button's children in the scene breaks this check.
            EXPECT_EQ(level.transform().GetChild(1)->gameObject().activeSelf(), !open) << "lock of " << n;
            EXPECT_EQ(level.transform().Find("Number")->gameObject().activeSelf(), open) << "number of " << n;
            EXPECT_EQ(button.image()->sprite, n == c.picture ? "lvl_opened" : "") << n;
        }
    }
}

TEST_F(MenuSceneTest, LevelButtonSavesTheChoiceAndLoadsTheGameBehindTheLoadingScreen) {
    PlayerData::highestLevel = 3;
    ChooseMissions();
    EXPECT_FALSE(Click(Level(4))) << "locked";
    EXPECT_FALSE(world.sceneLoadPending());

    // Changed in the profile only; the preferences are expected to hold 2750 after the press,
    // which shows that choosing a level saves the profile.
    PlayerData::SetGold(2750);
    ASSERT_TRUE(At(Level(2)).GetComponent<Button>()->Click());
    EXPECT_EQ(menu->currentLevel, 2);
    EXPECT_EQ(PlayerData::missionLevel, 2);
    EXPECT_EQ(PlayerData::GameRegime(), GameRegime::Missions);
    EXPECT_EQ(menu->levelName, "game");
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 2750);
    EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
    EXPECT_TRUE(world.sceneLoadPending());
}

// Calls the method without a level or free ride picked first, so there is no scene name to load
// and the loading screen must stay away.
TEST_F(MenuSceneTest, StartWithoutAChosenSceneLoadsNothing) {
    menu->StartGame();
    EXPECT_FALSE(world.sceneLoadPending());
    EXPECT_FALSE(Shown("Canvas/LoadingScreen"));
}

TEST_F(MenuSceneTest, LoadGameShowsOnlyOnceAFreeRideWasStarted) {
    ChooseFreeRide();
    EXPECT_TRUE(Shown("Canvas/NewGameOrLoad"));
    EXPECT_TRUE(Shown("Canvas/NewGameOrLoad/Card/NewGame"));
    EXPECT_FALSE(Shown("Canvas/NewGameOrLoad/Card/LoadGame"));

    ASSERT_TRUE(Click("Canvas/NewGameOrLoad/Card/BackButton"));
    EXPECT_TRUE(Shown("Canvas/ChooseGameMode"));
    // Set while the menu is open. The Load button was hidden a moment ago and appears on the next
    // visit to the panel, so its state is worked out on each visit and not once when the scene
    // loads.
    PlayerPrefs::SetInt("saveExist", 1);
    ASSERT_TRUE(Click("Canvas/ChooseGameMode/Card/FreeRide"));
    EXPECT_TRUE(Shown("Canvas/NewGameOrLoad/Card/LoadGame"));

    WriteSave("the farm");
    ASSERT_TRUE(At("Canvas/NewGameOrLoad/Card/LoadGame").GetComponent<Button>()->Click());
    EXPECT_EQ(PlayerData::GameRegime(), GameRegime::Free);
    EXPECT_TRUE(world.sceneLoadPending());
    EXPECT_TRUE(fs::exists(SavePath())) << "loading keeps the farm";
}

TEST_F(MenuSceneTest, NewFarmOverASavedOneAsksAndOnlyTheYesRemovesIt) {
    PlayerData::highestLevel = 6;
    // The confirmation is asked for because this file exists; the test below without a file goes
    // straight to the game.
    WriteSave("the old farm");
    ChooseFreeRide();
    ASSERT_TRUE(Click("Canvas/NewGameOrLoad/Card/NewGame"));
    EXPECT_TRUE(Shown("Canvas/ConfirmNewGame"));
    EXPECT_FALSE(world.sceneLoadPending());
    ASSERT_TRUE(Click("Canvas/ConfirmNewGame/Card/No"));
    EXPECT_FALSE(Shown("Canvas/ConfirmNewGame"));
    EXPECT_TRUE(Shown("Canvas/NewGameOrLoad"));
    EXPECT_TRUE(fs::exists(SavePath())) << "cancelled";
    EXPECT_FALSE(world.sceneLoadPending());

    ASSERT_TRUE(Click("Canvas/NewGameOrLoad/Card/NewGame"));
    ASSERT_TRUE(At("Canvas/ConfirmNewGame/Card/Yes").GetComponent<Button>()->Click());
    // The file that is left holds the progress alone, which the game scene starts a new farm from.
    auto left = SaveFile::Read(SavePath());
    ASSERT_TRUE(left.Ok()) << left.Failure().message;
    EXPECT_FALSE(SaveFile::HoldsFarm(left.Value()));
    // The level reached survives in the file as well as in memory: 6 before, 6 in both after the
    // farm is gone.
    EXPECT_EQ(left.Value().highestLevel, 6);
    EXPECT_EQ(PlayerData::highestLevel, 6);
    EXPECT_EQ(PlayerData::GameRegime(), GameRegime::Free);
    EXPECT_TRUE(world.sceneLoadPending());
}

TEST_F(MenuSceneTest, NewFarmWithoutASavedOneStartsAtOnce) {
    ChooseFreeRide();
    ASSERT_TRUE(At("Canvas/NewGameOrLoad/Card/NewGame").GetComponent<Button>()->Click());
    EXPECT_FALSE(Shown("Canvas/ConfirmNewGame"));
    EXPECT_TRUE(world.sceneLoadPending());
}

TEST_F(MenuSceneTest, NewFarmThatCannotRemoveTheOldSaveStaysInTheMenu) {
    // A directory with an entry inside takes the place of the save file, so it can neither be
    // removed by a plain delete nor opened for writing. A file already at that path goes first, as
    // create_directories() could not build through it.
    fs::remove(SavePath());
    fs::create_directories(SavePath() / "in-the-way");
    ChooseFreeRide();
    ASSERT_TRUE(Click("Canvas/NewGameOrLoad/Card/NewGame"));
    // Drops the lines logged so far, so that an error found below comes from the press on Yes.
    Log::TakeRecent();
    ASSERT_TRUE(At("Canvas/ConfirmNewGame/Card/Yes").GetComponent<Button>()->Click());
    EXPECT_FALSE(world.sceneLoadPending());
    EXPECT_FALSE(Shown("Canvas/LoadingScreen"));
    bool reported = false;
    for (const LogLine& line : Log::TakeRecent())
        reported |= line.level == LogLevel::Error;
    EXPECT_TRUE(reported);
}

TEST_F(MenuSceneTest, WithThePreferencesLostAReadableSaveStillOffersLoad) {
    // Both preference files gone: no money key, no "saveExist"; the farm is on disk.
    GameData farm;
    // Written through SaveFile::Write and not WriteSave(), because here the file has to be one
    // that SaveFile::Read accepts.
    farm.highestLevel = 9;
    farm.cars = PlayerData::DefaultCars();
    farm.trailers = PlayerData::DefaultTrailers();
    farm.carPositions.emplace(3);
    farm.carRotations.emplace(3);
    std::string error;
    ASSERT_TRUE(SaveFile::Write(SavePath(), farm, error)) << error;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    OpenMenu();

    ChooseFreeRide();
    EXPECT_TRUE(Shown("Canvas/NewGameOrLoad/Card/LoadGame"));
    ASSERT_TRUE(Click("Canvas/NewGameOrLoad/Card/NewGame"));
    EXPECT_TRUE(Shown("Canvas/ConfirmNewGame")) << "the farm is not replaced unasked";
    ASSERT_TRUE(Click("Canvas/ConfirmNewGame/Card/No"));
    ASSERT_TRUE(At("Canvas/NewGameOrLoad/Card/LoadGame").GetComponent<Button>()->Click());
    EXPECT_TRUE(world.sceneLoadPending());
    EXPECT_TRUE(SaveFile::Read(SavePath()).Ok()) << "loading keeps the farm";
}

TEST_F(MenuSceneTest, ClearDataMakesTheFirstStartProfileAndKeepsTheSaveFile) {
    // Gives each key a value first, so that its absence at the end proves it was deleted and not
    // merely never written.
    for (const char* key : kPrefKeys)
        PlayerPrefs::SetInt(key, 2);
    PlayerPrefs::Save();
    PlayerData::SetGold(5000);
    PlayerData::highestLevel = 7;
    // Differs from the first-start value of 1, as the gold and the level differ from theirs, so
    // each check after the Yes sees a real change.
    PlayerData::menuSteeringChoose = 0;
    WriteSave("the farm");

    ASSERT_TRUE(Click("Canvas/MainMenu/ClearDataButton"));
    EXPECT_TRUE(Shown("Canvas/ConfirmClear"));
    ASSERT_TRUE(Click("Canvas/ConfirmClear/Card/No"));
    EXPECT_EQ(PlayerData::Gold(), 5000) << "cancelled";
    ASSERT_TRUE(Click("Canvas/MainMenu/ClearDataButton"));
    ASSERT_TRUE(Click("Canvas/ConfirmClear/Card/Yes"));

    EXPECT_FALSE(Shown("Canvas/ConfirmClear"));
    EXPECT_EQ(PlayerData::Gold(), 1500);
    EXPECT_EQ(PlayerData::highestLevel, 1);
    EXPECT_EQ(PlayerData::menuSteeringChoose, 1);
    EXPECT_EQ(PlayerData::instance->playerCars.size(), 3u);
    for (const char* key : kPrefKeys)
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(fs::exists(SavePath()));
}

} // namespace
} // namespace furrow::testing
