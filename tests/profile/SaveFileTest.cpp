/*
 * Tests saving and loading of the profile from end to end, on the scenes of ProfileTest. A typical
 * test opens the menu, then the game in a mode, changes live objects or static profile values, and
 * saves. It then reads the file directly, or opens the scenes again to see what the load restores.
 * Free-ride saves carry the farm, while the other tests cover progress saves, damaged files,
 * failed writes, caps on farm objects and farms with parts left out. Several tests empty the log
 * just before the step they check, so that the messages found belong to it.
 */
#include "engine/data/AtomicFile.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/cargo/Pricep.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fog/FogOfWar.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/profile/SaveFileCodec.h"
#include "game/profile/SaveLimits.h"
#include "tests/profile/ProfileTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow::testing {
namespace {

using SaveFileTest = ProfileTest;

// Allows a small tolerance, since rotations built from Euler angles pass through float arithmetic;
// the object's name is printed on a failure.
void ExpectPose(const GameObject& object, Vector3 position, Quaternion rotation) {
    EXPECT_LT(Vector3::Distance(object.transform().position(), position), 1e-4f) << object.name();
    EXPECT_LT(Quaternion::Angle(object.transform().rotation(), rotation), 0.01f) << object.name();
}

// Returns the first object of the type, so it suits types the scene holds once. It throws when
// there is none, because ASSERT cannot be used in a function that returns a reference.
template <class T> T& The(World& world) {
    T* found = world.FindObjectOfType<T>();
    if (!found) throw std::runtime_error("the scene has no such object");
    return *found;
}

// Leaves out objects already marked for destruction, which can still be in the scene's list until
// their removal is carried out.
std::size_t CountNamed(World& world, const std::string& name) {
    std::size_t n = 0;
    for (auto& object : world.activeScene().objects())
        if (object->name() == name && !object->destroying()) ++n;
    return n;
}

// Everything of the profile a failed load must leave as it was.
struct Snapshot {
    // Of fills these by position, so its order must follow the declarations: swapping two of the
    // ints would still compile and compare the wrong values.
    int gold, playerLevel, highestLevel, steeringType, tutorialCompleted;
    float fuel, durability;
    std::vector<PlayerCar> cars;
    std::vector<PlayerTrailer> trailers;
    std::optional<SaveList<FieldInformation>> fields;

    // Copies both the static values and the lists of the instance, so later changes to the profile
    // do not reach the snapshot.
    static Snapshot Of(const PlayerData& p) {
        return {PlayerData::Gold(),
                PlayerData::playerLevel,
                PlayerData::highestLevel,
                PlayerData::steeringType,
                PlayerData::tutorialCompleted,
                PlayerData::Fuel(),
                PlayerData::Durability(),
                p.playerCars,
                p.playerTrailers,
                p.fieldInfos};
    }
    bool operator==(const Snapshot&) const = default;
};

// Changes nearly every kind of saved value, saves, restarts, and checks in two stages: first what
// the menu's load brings back, then what the game scene's load puts on the farm. The values differ
// from those of a new farm, so defaults cannot pass for restored data.
TEST_F(SaveFileTest, FreeRideRoundTripRestoresTheWholeFarm) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    ASSERT_TRUE(std::filesystem::exists(SavePath())) << "a free-ride game without a file writes one at once";
    PlayerData& p = profile();

    PlayerData::SetGold(4321);
    PlayerData::playerLevel = 2;
    PlayerData::highestLevel = 6;
    PlayerData::steeringType = 3;
    PlayerData::tutorialCompleted = 1;
    PlayerData::tutorialCompletedTimber = 1;
    PlayerData::menuSteeringChoose = 0;
    // Flags the second record, so the live fuel of 42.5 and durability of 61 set below must end up
    // in that record and in no other.
    p.playerCars[1].current = true;
    p.playerCars[1].SetCapacity(300);
    p.playerCars[0].engineUpgrade = 3;
    p.playerTrailers[2].capacity = 55;
    p.playerTrailers[0].current = true;
    PlayerData::SetFuel(42.5f);
    PlayerData::SetDurability(61);

    GameManager& manager = *GameManager::instance;
    std::vector<std::pair<Vector3, Quaternion>> vehiclePoses;
    for (std::size_t i = 0; i < manager.cars.size(); ++i) {
        const float f = static_cast<float>(i);
        // Each vehicle gets its own pose, so mixed-up indices would show: the third stands at (7,
        // 1, 14), turned by 60 degrees.
        vehiclePoses.emplace_back(Vector3{5 + f, 1, 7 * f}, Quaternion::Euler(0, 30 * f, 0));
        manager.cars[i]->view->transform().SetPositionAndRotation(vehiclePoses[i].first,
                                                                  vehiclePoses[i].second);
    }

    auto feeders = world().FindObjectsOfType<CowFeeder>();
    ASSERT_EQ(feeders.size(), 2u);
    feeders[0]->SetFillingLevel(150);
    feeders[1]->SetFillingLevel(20); // the first feeder speaks for all of them
    The<Paddock>(world()).SetPigsCount(3);
    The<Paddock>(world()).SetHayCount(2);
    The<WaterPricep>(world()).SetFillingLevel(100);
    The<Pricep>(world()).SetFeedCount(1);
    The<PigsPricep>(world()).SetPigsCount(2);
    The<WaterTanks>(world()).SetFillingLevel(64);

    auto fields = world().FindObjectsOfType<Field>();
    ASSERT_EQ(fields.size(), 2u);
    // Three different changes: a state alone, a grass height alone, and a state in the second
    // field. A load that mixes up cells, fields or the two properties fails a check at the end.
    fields[0]->CellAt(0, 1)->ChangeStateTo(FieldState::ReadyToCutting);
    fields[0]->CellAt(1, 2)->wheatGrass->transform().SetLocalScale({1, 0.4f, 1});
    fields[1]->CellAt(0, 0)->ChangeStateTo(FieldState::none);

    const std::vector<std::pair<Vector3, Quaternion>> hayPoses = {
        {{3, 0.5f, 4}, Quaternion::Euler(0, 45, 0)}, {{-6, 0.5f, 2}, Quaternion::Euler(10, 0, 0)}};
    for (auto& [at, turn] : hayPoses)
        AddFarmObject("Hay", p.hay, at, turn);
    // The heights 9 and -3 are deliberately off the terrain, because a restored pile is expected
    // on the ground and not at its saved height.
    const std::vector<Vector3> grassAt = {{8, 9, 1}, {12, -3, 2}};
    for (Vector3 at : grassAt)
        AddFarmObject("CutGrass", p.cutGrass, at, Quaternion::Euler(0, 90, 0));
    AddFarmObject("FeedPackage", p.feed, {1, 2, 3}, Quaternion::Euler(0, 0, 20));

    ASSERT_TRUE(p.SaveData()) << p.LastError();
    Restart();

    // The menu takes the profile part only.
    OpenMenu();
    EXPECT_EQ(PlayerData::Gold(), 4321);
    EXPECT_EQ(PlayerData::playerLevel, 2);
    EXPECT_EQ(PlayerData::highestLevel, 6);
    EXPECT_EQ(PlayerData::steeringType, 3);
    EXPECT_EQ(PlayerData::tutorialCompleted, 1);
    EXPECT_EQ(PlayerData::tutorialCompletedTimber, 1);
    EXPECT_EQ(PlayerData::tutorialCompletedTow, 0);
    EXPECT_EQ(PlayerData::menuSteeringChoose, 0);
    ASSERT_EQ(profile().playerCars.size(), 3u);
    EXPECT_EQ(profile().playerCars[1].tankVolume, 42.5f) << "the current record gets the live tank";
    EXPECT_EQ(profile().playerCars[1].durability, 61);
    // This record is not the current one, so its own full tank is kept.
    EXPECT_EQ(profile().playerCars[0].tankVolume, 100);
    EXPECT_EQ(profile().playerCars[1].Capacity(), 300);
    EXPECT_EQ(profile().playerCars[0].engineUpgrade, 3);
    EXPECT_EQ(profile().playerTrailers[2].capacity, 55);
    EXPECT_TRUE(profile().playerTrailers[0].current);
    EXPECT_EQ(PlayerData::Fuel(), 42.5f);
    // The farm lists stay empty until the game scene exists.
    EXPECT_TRUE(profile().pigs.empty());
    EXPECT_TRUE(profile().hay.empty());

    // OpenGame saves from the menu scene before it loads the farm, so this also requires that a
    // save made without a farm keeps the farm data already in the file.
    ASSERT_TRUE(OpenGame(GameRegime::Free)) << profile().LastError();
    PlayerData& q = profile();
    GameManager& restored = *GameManager::instance;
    for (std::size_t i = 0; i < restored.cars.size(); ++i)
        ExpectPose(*restored.cars[i]->view, vehiclePoses[i].first, vehiclePoses[i].second);

    // Both feeders come back with 150, although the second held 20 when the farm was saved.
    for (CowFeeder* feeder : world().FindObjectsOfType<CowFeeder>()) {
        EXPECT_EQ(feeder->FillingLevel(), 150);
        EXPECT_TRUE(feeder->full);
    }
    Paddock& paddock = The<Paddock>(world());
    EXPECT_EQ(paddock.PigsCount(), 3);
    EXPECT_EQ(paddock.HayCount(), 2);
    // The pigs are made anew from the saved count, so the test checks for a spawn point and no
    // rotation, not for an earlier pose.
    ASSERT_EQ(q.pigs.size(), 3u);
    for (auto& pig : q.pigs) {
        ASSERT_TRUE(pig);
        EXPECT_EQ(pig->name(), "Pig(Clone)");
        Vector3 at = pig->transform().position();
        EXPECT_TRUE(at.z == 5 && at.x <= -30 && at.x >= -32) << "at a spawn point";
        EXPECT_EQ(pig->transform().rotation(), Quaternion::identity());
    }
    EXPECT_EQ(The<WaterPricep>(world()).FillingLevel(), 100);
    EXPECT_TRUE(The<WaterPricep>(world()).full);
    EXPECT_EQ(The<Pricep>(world()).FeedCount(), 1);
    EXPECT_EQ(The<PigsPricep>(world()).PigsCount(), 2);
    EXPECT_EQ(The<WaterTanks>(world()).FillingLevel(), 64);

    ASSERT_EQ(q.hay.size(), hayPoses.size());
    for (std::size_t i = 0; i < hayPoses.size(); ++i)
        ExpectPose(*q.hay[i], hayPoses[i].first, hayPoses[i].second);
    ASSERT_EQ(q.cutGrass.size(), grassAt.size());
    // Restored piles are all tied to the first field the search finds, wherever they lie.
    Field* firstField = world().FindObjectOfType<Field>();
    for (std::size_t i = 0; i < grassAt.size(); ++i) {
        GameObject& pile = *q.cutGrass[i];
        EXPECT_EQ(pile.name(), "cell_for_harvesting ");
        // The slope of the test terrain worked out by hand: x = 8 gives 13.5 and x = 12 gives -1 +
        // 0.25 * 62 = 14.5.
        const Vector3 onGround{grassAt[i].x, -1 + 0.25f * (grassAt[i].x + 50), grassAt[i].z};
        ExpectPose(pile, onGround, Quaternion::Euler(0, 90, 0));
        FieldCell* cell = pile.GetComponent<FieldCell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cellInfo.state, FieldState::ReadyToTukMake);
        EXPECT_EQ(cell->fieldRef.get(), firstField);
        EXPECT_TRUE(cell->cutGrass->activeSelf());
    }
    ASSERT_EQ(q.feed.size(), 1u);
    ExpectPose(*q.feed[0], {1, 2, 3}, Quaternion::Euler(0, 0, 20));

    ASSERT_TRUE(q.fieldInfos.has_value());
    ASSERT_EQ(q.fieldInfos->Size(), 2u);
    const FieldInformation& first = (*q.fieldInfos)[0];
    EXPECT_EQ(first.fieldName, "Field 0");
    EXPECT_EQ((*q.fieldInfos)[1].fieldName, "Field 1");
    ASSERT_TRUE(first.cells.has_value());
    EXPECT_EQ(first.cells->At(0, 1).state, FieldState::ReadyToCutting);
    EXPECT_EQ(first.cells->At(0, 1).cellScaleY, 1);
    // Compared exactly, as the float must pass through the file unchanged.
    EXPECT_EQ(first.cells->At(1, 2).cellScaleY, 0.4f);
    EXPECT_EQ((*q.fieldInfos)[1].cells->At(0, 0).state, FieldState::none);
}

// Runs with no record flagged and with the second one flagged. The tanks hold 40, 50 and 60, the
// live value is 5: with the second flagged the file must hold 40, 5 and 60, and with none flagged
// the records stay as they are. Durability works the same way with 70, 80, 90 and 6.
TEST_F(SaveFileTest, OnlyTheCurrentRecordTakesTheLiveTankAndDurability) {
    struct Case {
        const char* name;
        int current; // -1: no record flagged
    };
    for (Case c : {Case{"none flagged", -1}, Case{"combine flagged", 1}}) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        ASSERT_TRUE(OpenGame(GameRegime::Free));
        PlayerData& p = profile();
        // The second case goes on with the same data folder, so every record is set again here and
        // nothing of the first case remains in them.
        for (std::size_t i = 0; i < p.playerCars.size(); ++i) {
            p.playerCars[i].tankVolume = 40.0f + 10 * static_cast<float>(i);
            p.playerCars[i].durability = 70.0f + 10 * static_cast<float>(i);
            p.playerCars[i].current = static_cast<int>(i) == c.current;
        }
        PlayerData::SetFuel(5);
        PlayerData::SetDurability(6);
        ASSERT_TRUE(p.SaveData()) << p.LastError();

        const GameData saved = ReadSave();
        for (std::size_t i = 0; i < 3; ++i) {
            const bool current = static_cast<int>(i) == c.current;
            EXPECT_EQ((*saved.cars)[i].tankVolume, current ? 5 : 40.0f + 10 * static_cast<float>(i));
            EXPECT_EQ((*saved.cars)[i].durability, current ? 6 : 70.0f + 10 * static_cast<float>(i));
        }
    }
}

TEST_F(SaveFileTest, SavedCurrentCarIsAlwaysZero) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    // With three records 2 is a usable index, so the 0 found in the file is the save's doing; the
    // load then puts that 0 into the profile.
    PlayerData::currentCar = 2;
    ASSERT_TRUE(profile().SaveData());
    EXPECT_EQ(ReadSave().currentCar, 0);
    ASSERT_TRUE(profile().LoadData());
    EXPECT_EQ(PlayerData::currentCar, 0);
}

// Covers lists whose objects are gone. The saved lists must then be absent, not merely empty, and
// the next load must create nothing.
TEST_F(SaveFileTest, NoBalesLeftMeansEmptyReferencesAndNoneNextTime) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    PlayerData& p = profile();
    // Taken off the farm without leaving the lists: gone, or going this frame.
    world().Destroy(&AddFarmObject("Hay", p.hay, {1, 0, 1}, {}));
    // Lets the bale's destruction finish. The pile below gets no such frame, so at the save it is
    // still waiting to be destroyed; both cases must be skipped.
    world().Frame(1.0 / 60);
    world().Destroy(&AddFarmObject("CutGrass", p.cutGrass, {2, 0, 2}, {}));
    ASSERT_TRUE(p.SaveData()) << p.LastError();

    const GameData saved = ReadSave();
    EXPECT_FALSE(saved.hayPositions.has_value());
    EXPECT_FALSE(saved.hayRotations.has_value());
    EXPECT_FALSE(saved.cutGrassPositions.has_value());
    EXPECT_FALSE(saved.cutGrassRotations.has_value());
    EXPECT_FALSE(saved.feedPositions.has_value());
    EXPECT_FALSE(saved.feedRotations.has_value());

    Restart();
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_TRUE(profile().hay.empty());
    EXPECT_TRUE(profile().cutGrass.empty());
    // Counts by name in the scene, which would also catch a bale that was created but not listed
    // in the profile.
    EXPECT_EQ(CountNamed(world(), "Hay(Clone)"), 0u);
}

// The file as it is, with the progress fields set aside: what a save outside
// the free-ride game must leave as the file held it.
GameData FarmPart(GameData data) {
    // Works on its own copy, so the caller's data keeps its values. With these seven fields zeroed
    // on both sides, comparing two saves covers all the rest, vehicle records included.
    data.playerLevel = data.highestLevel = data.steeringType = data.menuSteeringChoose = 0;
    data.tutorialCompleted = data.tutorialCompletedLogging = data.tutorialCompletedTow = 0;
    return data;
}

// Saves a farm with one bale, then progress from a mission. The file must take the new level and
// tutorial flag and otherwise stay equal to the free-ride save.
TEST_F(SaveFileTest, AMissionWinReachesTheFileAndTheFarmStaysAsTheFileHeldIt) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    AddFarmObject("Hay", profile().hay, {4, 0.5f, 2}, {});
    PlayerData::highestLevel = 4;
    ASSERT_TRUE(profile().SaveData());
    const GameData freeRide = ReadSave();

    OpenMenu();
    // In this mode the save writes no live farm state: the new scene has no bale, and the one in
    // the file must survive both this call's own save and the one below.
    ASSERT_TRUE(OpenGame(GameRegime::Missions));
    PlayerData::highestLevel = 9; // the win of level 8
    PlayerData::tutorialCompletedTow = 1;
    PlayerData::SetGold(2222);
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    const GameData afterWin = ReadSave();
    EXPECT_EQ(FarmPart(afterWin), FarmPart(freeRide));
    EXPECT_EQ(afterWin.highestLevel, 9);
    EXPECT_EQ(afterWin.tutorialCompletedTow, 1);
    // Money is looked up in the preferences, not in the file.
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 2222);

    // Back to the menu, whose load reads the file again: the level stays open.
    OpenMenu();
    EXPECT_EQ(PlayerData::highestLevel, 9);
    Restart();
    OpenMenu();
    EXPECT_EQ(PlayerData::highestLevel, 9);
    EXPECT_EQ(PlayerData::Gold(), 2222);
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_EQ(profile().hay.size(), 1u) << "the farm came through the mission";
}

// Starts from an empty folder, so the progress save has no farm to preserve and must create a
// complete file, with three vehicle records and no bales, that a later free ride can load.
TEST_F(SaveFileTest, APlayerOfMissionsOnlyKeepsTheUnlockedLevelsAcrossARestart) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Missions));
    PlayerData::highestLevel = 5;
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const GameData saved = ReadSave();
    EXPECT_EQ(saved.highestLevel, 5);
    EXPECT_EQ(saved.cars->size(), 3u) << "a new farm's records";
    EXPECT_FALSE(saved.hayPositions.has_value());

    Restart();
    OpenMenu();
    EXPECT_EQ(PlayerData::highestLevel, 5);
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_EQ(profile().playerCars.size(), 3u);
    EXPECT_TRUE(profile().hay.empty());
}

// The save file outlives the preferences here. The profile starts at level 1 while the file holds
// 12, and a progress save must keep the higher value instead of writing its own.
TEST_F(SaveFileTest, WithThePreferencesLostAProgressSaveNeverLowersTheFile) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    PlayerData::highestLevel = 12;
    PlayerData::tutorialCompleted = 1;
    ASSERT_TRUE(profile().SaveData());
    const GameData before = ReadSave();

    // Both preference files gone: the menu makes a first-start profile.
    PlayerPrefs::DeleteAll();
    // Stores the emptied preferences at once, so that Restart reads back nothing from the earlier
    // session.
    PlayerPrefs::Save();
    Restart();
    OpenMenu();
    ASSERT_EQ(PlayerData::highestLevel, 1);
    // No game scene is open, so this is a progress save: level 1 meets 12 and gives 12, and the
    // finished tutorial stays finished.
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    const GameData after = ReadSave();
    EXPECT_EQ(after.highestLevel, 12);
    EXPECT_EQ(after.tutorialCompleted, 1);
    EXPECT_EQ(FarmPart(after), FarmPart(before));
    EXPECT_EQ(PlayerData::highestLevel, 12) << "the profile takes what the file held";
}

// A progress save has to merge with the file, so when the file cannot be read it must fail and
// leave the bytes alone. Moving the file aside is left to the load.
TEST_F(SaveFileTest, AProgressSaveLeavesADamagedFileForTheLoadToSetAside) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Missions));
    WriteSave({1, 2, 3});
    EXPECT_FALSE(profile().SaveData());
    EXPECT_NE(profile().LastError().find("the progress was not saved"), std::string::npos);
    EXPECT_EQ(SaveBytes(), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Checks the cap on both sides: the save trims what is on the farm, and the load trims what an
// oversized file holds. Each must say so in the log.
TEST_F(SaveFileTest, FarmObjectsPastTheCapAreTrimmedWithALogLine) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    const std::size_t cap = SaveLimits::kMaxFarmObjects;
    // Lays the bales out in rows of 40: number 85 goes to x = 5, z = 2. Three more than the cap
    // are enough to force trimming.
    for (std::size_t i = 0; i < cap + 3; ++i)
        AddFarmObject("Hay", profile().hay, {static_cast<float>(i % 40), 0.5f, static_cast<float>(i / 40)},
                      {});
    Log::TakeRecent();
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    EXPECT_EQ(ReadSave().hayPositions->Size(), cap);
    bool said = false;
    for (const LogLine& line : Log::TakeRecent())
        said |= line.text == std::to_string(cap + 3) + " hay bales on the farm: the save keeps the first " +
                                 std::to_string(cap);
    EXPECT_TRUE(said);

    // A file of an older build with more than the cap: the restore makes the cap.
    GameData older = ReadSave();
    // Both lists grow together because each position needs its rotation. The data is encoded
    // directly, since a save made by the profile would be trimmed to the cap.
    for (std::size_t i = 0; i < 500; ++i) {
        older.hayPositions->Add(Vector3Serializer(1, 0.5f, -static_cast<float>(i)));
        older.hayRotations->Add(QuaternionSerializer(0, 0, 0, 1));
    }
    WriteSave(SaveFileCodec::Encode(older));
    Restart();
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_EQ(profile().hay.size(), cap);
    said = false;
    for (const LogLine& line : Log::TakeRecent())
        said |= line.text.find("the save holds " + std::to_string(cap + 500) + " hay bales") == 0;
    EXPECT_TRUE(said);
}

// For each kind of bad file the load must fail without touching the profile or the farm, rename
// the file with its bytes intact, and leave the way open for a new save.
TEST_F(SaveFileTest, AnUnusableFileChangesNothingAndIsKeptAside) {
    GameData valid;
    valid.cars.emplace(3);
    valid.trailers.emplace(4);
    // Higher than the 5 the profile holds later, so a load that applied part of a rejected file
    // would show up in the snapshot.
    valid.highestLevel = 20;
    const std::vector<std::uint8_t> good = SaveFileCodec::Encode(valid);

    // Each of these variants breaks one thing in a save that is otherwise valid: the stream
    // decodes, so it is the check of the content that has to reject it.
    GameData noCars = valid;
    noCars.cars.reset();
    GameData unpaired = valid;
    unpaired.hayPositions.emplace();
    unpaired.hayPositions->Add({1, 2, 3});
    // An empty rotation list beside one position, so the two lists do not pair up.
    unpaired.hayRotations.emplace();
    GameData herd = valid;
    // Fits into an int, but is far beyond any herd a farm could hold.
    herd.paddockPigsCount = 2'000'000'000;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"no vehicle records", SaveFileCodec::Encode(noCars)},
        {"bales without rotations", SaveFileCodec::Encode(unpaired)},
        {"impossible herd", SaveFileCodec::Encode(herd)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart can write changed preferences to disk, so the files are deleted after it. The
        // preferences in memory are then cleared as well, which gives each case a first start.
        Restart();
        for (const std::string& name : DataFiles())
            std::filesystem::remove(SavePath().parent_path() / name);
        PlayerPrefs::ResetClassState();
        OpenMenu();
        ASSERT_TRUE(OpenGame(GameRegime::Free));
        PlayerData::SetGold(777); // not stored: a failed load must not take the stored money either
        PlayerData::highestLevel = 5;
        profile().playerCars[2].engineUpgrade = 6;
        The<Paddock>(world()).SetPigsCount(2);
        // Taken after the changes above and before the bad file is planted, so it holds values
        // that no file contains.
        const Snapshot before = Snapshot::Of(profile());
        WriteSave(c.bytes);
        TakeErrors();

        EXPECT_FALSE(profile().LoadData());

        EXPECT_TRUE(Snapshot::Of(profile()) == before);
        EXPECT_TRUE(profile().pigs.empty());
        // The live paddock must keep its 2 pigs, while the profile's own list of pig objects stays
        // empty.
        EXPECT_EQ(The<Paddock>(world()).PigsCount(), 2);
        EXPECT_FALSE(TakeErrors().empty());
        EXPECT_NE(profile().LastError().find(".damaged-"), std::string::npos) << profile().LastError();
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        // The end of the kept file's name is not fixed, so it is found by its prefix, and there
        // must be exactly one.
        std::vector<std::string> kept;
        for (const std::string& name : DataFiles())
            if (name.starts_with("playerDatav0_2.dat.damaged-")) kept.push_back(name);
        ASSERT_EQ(kept.size(), 1u);
        std::vector<std::uint8_t> keptBytes;
        ASSERT_TRUE(AtomicFile::ReadAll(SavePath().parent_path() / kept[0], keptBytes));
        EXPECT_EQ(keptBytes, c.bytes);

        // The next save starts a new file beside the kept one.
        ASSERT_TRUE(profile().SaveData()) << profile().LastError();
        // The new file takes its level of 5 from memory, not the 20 that some of the damaged files
        // carry.
        EXPECT_EQ(ReadSave().highestLevel, 5);
        EXPECT_TRUE(std::filesystem::exists(SavePath().parent_path() / kept[0]));
    }
}

// A save that breaks off partway must report failure, leave the old file byte for byte as it was
// and leave no temporary file behind.
TEST_F(SaveFileTest, AFailedWriteKeepsThePreviousFileAndSaysSo) {
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    PlayerData::highestLevel = 3;
    ASSERT_TRUE(profile().SaveData());
    const auto previous = SaveBytes();
    TakeErrors();

    PlayerData::highestLevel = 8;
    // The write now fails after 10 bytes, so the failure comes once writing has begun and not when
    // the file is opened.
    AtomicFile::SetFailAfterBytes(10);
    // Both ways of saving are tried, since each must pass the failure on to its caller.
    EXPECT_FALSE(profile().SaveToBinaryFile());
    EXPECT_FALSE(profile().SaveData());
    EXPECT_FALSE(profile().LastError().empty());
    EXPECT_FALSE(TakeErrors().empty());
    EXPECT_EQ(SaveBytes(), previous);
    for (const std::string& name : DataFiles())
        EXPECT_FALSE(name.ends_with(".tmp")) << name;

    AtomicFile::SetFailAfterBytes(std::nullopt);
    ASSERT_TRUE(profile().SaveData());
    // The level set before the failed attempts was still in memory, so the next save that works
    // stores it.
    EXPECT_EQ(ReadSave().highestLevel, 8);
}

// A scene without one of the farm objects still saves the rest; the missing
// object's values stay what the file held.
TEST_F(SaveFileTest, AFarmWithoutOneOfItsObjectsKeepsItsSavedValues) {
    struct Case {
        const char* leftOut;
        const char* named;
        // Reads the one saved field that belongs to the object left out. Counts are turned into
        // floats so that one signature serves all cases; the small numbers used here convert
        // exactly.
        float (*value)(const GameData&);
    };
    const Case cases[] = {
        {"CowFeeder", "cow feeder", [](const GameData& d) { return d.feederLevelFilling; }},
        {"Paddock", "paddock", [](const GameData& d) { return float(d.paddockHayCount); }},
        {"WaterPricep", "water carter", [](const GameData& d) { return d.waterPricepFilling; }},
        {"Pricep", "container trailer", [](const GameData& d) { return float(d.pricepFeedCount); }},
        {"PigsPricep", "pig trailer", [](const GameData& d) { return float(d.pricepPigsCount); }},
        {"WaterTanks", "water tanks", [](const GameData& d) { return d.waterTanksFillingLevel; }}};
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    // Gives each object a value other than zero, so that a kept value can be told from one that
    // was reset.
    world().FindObjectOfType<CowFeeder>()->SetFillingLevel(150);
    The<Paddock>(world()).SetHayCount(2);
    The<WaterPricep>(world()).SetFillingLevel(100);
    The<Pricep>(world()).SetFeedCount(1);
    The<PigsPricep>(world()).SetPigsCount(2);
    The<WaterTanks>(world()).SetFillingLevel(64);
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    const GameData complete = ReadSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        ASSERT_NE(c.value(complete), 0);
        // Set before the game scene is built and replaced in each round, so one object at a time
        // is missing and the previous one is back.
        leaveOut = {c.leftOut};
        OpenMenu();
        ASSERT_TRUE(OpenGame(GameRegime::Free));
        // Emptied after the load, so the line about the missing object has to come from the save
        // below.
        Log::TakeRecent();
        PlayerData::highestLevel = 12;
        ASSERT_TRUE(profile().SaveData()) << profile().LastError();
        const GameData saved = ReadSave();
        EXPECT_EQ(saved.highestLevel, 12);
        EXPECT_EQ(c.value(saved), c.value(complete));
        const auto lines = Log::TakeRecent();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const LogLine& line) {
            return line.text.find(std::string("no ") + c.named) != std::string::npos;
        }));
    }
}

// Follows the map through three cases: a normal round trip, a farm scene that has no map, and a
// file whose map has the wrong size.
TEST_F(SaveFileTest, TheExploredMapIsSavedRestoredAndKeptByAFarmWithoutOne) {
    // The second point lies about 57 units from the first, outside the area that is uncovered, and
    // so shows that the rest of the map stays covered.
    const Vector3 explored{5, 0, 5}, far{-40, 0, 40};
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    The<FogOfWar>(world()).Unfog(explored, 10, 0);
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    const GameData saved = ReadSave();
    ASSERT_TRUE(saved.fogOfWar.has_value());
    // One byte for each cell of a map of 128 by 128, which makes 16384.
    EXPECT_EQ(saved.fogOfWar->size(), 128u * 128u);

    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    // An explored point reads 0 and an untouched one 255.
    EXPECT_EQ(The<FogOfWar>(world()).GetFogValue(explored), 0);
    EXPECT_EQ(The<FogOfWar>(world()).GetFogValue(far), 255);

    // A scene without the map saves the farm and leaves the map as it was.
    leaveOut = {"FogOfWar"};
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    // The whole map is compared, so a scene without one may neither drop it nor write a blank one.
    EXPECT_EQ(ReadSave().fogOfWar, saved.fogOfWar);

    // A map of another size is not laid over this one: it starts unexplored.
    leaveOut.clear();
    GameData odd = saved;
    // All 100 bytes are 0, the explored value, so any of them laid over the map could make it look
    // explored; the point is expected to read 255.
    odd.fogOfWar = std::vector<std::uint8_t>(100, 0);
    WriteSave(SaveFileCodec::Encode(odd));
    OpenMenu();
    Log::TakeRecent();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_EQ(The<FogOfWar>(world()).GetFogValue(explored), 255);
    const auto lines = Log::TakeRecent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
        return line.text.find("the map starts unexplored") != std::string::npos;
    }));
}

// The scene has two vehicles. The number of saved poses must follow the scene, and both the save
// and the load must cope with the shorter list.
TEST_F(SaveFileTest, FewerSceneVehiclesThanRecordsStillSaveAndLoad) {
    leaveOut = {"Vehicle3"};
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    GameManager& manager = *GameManager::instance;
    // Moves the last vehicle that is present, so an index shifted by one would put the pose
    // elsewhere or lose it.
    manager.cars[1]->view->transform().SetPosition({4, 5, 6});
    ASSERT_TRUE(profile().SaveData()) << profile().LastError();
    const GameData saved = ReadSave();
    ASSERT_EQ(saved.carPositions->size(), 2u);
    EXPECT_EQ((*saved.carPositions)[1].V3(), (Vector3{4, 5, 6}));

    Restart();
    OpenMenu();
    ASSERT_TRUE(OpenGame(GameRegime::Free));
    EXPECT_EQ(GameManager::instance->cars[1]->view->transform().position(), (Vector3{4, 5, 6}));
}

} // namespace
} // namespace furrow::testing
