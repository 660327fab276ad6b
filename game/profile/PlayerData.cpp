/*
 * Moves the profile between class-wide state, the preferences and the save file. Awake keeps the
 * first profile and loads it: the money comes from the preferences, then a GameData record from
 * SaveFile is spread over the members. SaveData stores the money first, then either builds a full
 * record (free ride in the game scene) or merges only the progress into the record already on
 * file. farmOnFile_ supplies farm values the scene does not, so it is replaced only after a read
 * or write has succeeded. Failures that are reported pass through Fail, which logs the reason and
 * returns false.
 */
#include "game/profile/PlayerData.h"

#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/profile/FarmStore.h"
#include "game/profile/GameData.h"
#include "game/profile/SaveFile.h"

#include <algorithm>
#include <system_error>

namespace furrow {

int PlayerData::PrefKey::Read() const { return PlayerPrefs::GetInt(name, fallback); }

// Levels 1 to 11 have an entry, so leaving level 11 costs 10000. Look prices up with find:
// operator[] would add a price of 0 for level 12.
std::map<int, int> PlayerData::UpgradePrices() {
    return {{1, 1000}, {2, 1500}, {3, 2000}, {4, 2500},  {5, 3000},  {6, 3500},
            {7, 4000}, {8, 5000}, {9, 6000}, {10, 7000}, {11, 10000}};
}

// The value is stored before the event, so a listener that calls Gold() gets the new amount. The
// event is raised even if the amount is unchanged.
void PlayerData::SetGold(int value) {
    gold = value;
    GoldChanged.Invoke();
}

void PlayerData::SetFuel(float value) {
    fuel = value;
    FuelChanged.Invoke();
}

void PlayerData::SetDurability(float value) {
    durability = value;
    DurabilityChanged.Invoke();
}

// Static members outlive the profile object, so they need an explicit reset. The values are
// assigned directly, not through the setters, and raise no events.
void PlayerData::ResetClassState() {
    instance.reset();
    playerLevel = 0;
    missionLevel = 0;
    highestLevel = 0;
    steeringType = 0;
    tutorialCompleted = 0;
    tutorialCompletedTimber = 0;
    tutorialCompletedTow = 0;
    menuSteeringChoose = 0;
    GoldChanged.Clear();
    TutorialComplitedEvent.Clear();
    currentCar = 0;
    MaxFuel = 0;
    FuelChanged.Clear();
    MaxDurability = 0;
    DurabilityChanged.Clear();
    EngineUpgrade = UpgradePrices();
    BreaksUpgrade = UpgradePrices();
    SteerUpgrade = UpgradePrices();
    gold = 0;
    fuel = 0;
    durability = 0;
    gameRegime = furrow::GameRegime::Missions;
    farm = nullptr;
}

void PlayerData::Awake() {
    World& world = gameObject().world();
    // A second profile must leave before LoadData, which would overwrite the class-wide state the
    // first one is using.
    if (instance) {
        world.Destroy(&gameObject());
        return;
    }
    world.DontDestroyOnLoad(gameObject());
    instance = this;
    goToUpgradeMenuFlag = false;
    LoadData();
}

bool PlayerData::LoadData() {
    // The money key decides whether a profile exists at all. Without it the save file is not
    // looked at here; a later SaveProgress merges with it.
    if (!PlayerPrefs::HasKey(kGoldCurrent.name)) {
        LoadDefault();
        return true;
    }
    const int before = gold;
    gold = kGoldCurrent.Read();
    if (LoadBinaryFile()) return true;
    // A file that cannot be used changes nothing, the money included.
    gold = before;
    return false;
}

bool PlayerData::SaveData() {
    PlayerPrefs::SetInt(kGoldCurrent.name, gold);
    bool saved = PlayerPrefs::Save();
    if (!saved) Fail("the money was not stored: the preferences could not be written");
    // The file save stands left of && so that it runs even when the preferences failed. If both
    // fail, LastError() holds the later reason, the file's.
    saved = (InFreeRideGame() ? SaveToBinaryFile() : SaveProgress()) && saved;
    return saved;
}

// Fills memory only. GoldCurrent first appears with the next SaveData, and until then a load comes
// back here.
void PlayerData::LoadDefault() {
    gold = 1500;
    playerLevel = 1;
    highestLevel = 1;
    tutorialCompleted = 0;
    menuSteeringChoose = 1;
    Initialize();
}

// The arguments run type, price, bought, tank volume, durability, capacity limit: the harvester
// starts with a tank of 100 and room for 1000. No record is flagged current, so GetCurrentCar
// returns null until one is chosen.
std::vector<PlayerCar> PlayerData::DefaultCars() {
    return {PlayerCar(CarType::Traktor, 0, true, 100, 100, 0),
            PlayerCar(CarType::Harvester, 0, true, 100, 100, 1000),
            PlayerCar(CarType::JCB, 0, true, 100, 100, 0)};
}

std::vector<PlayerTrailer> PlayerData::DefaultTrailers() {
    return {PlayerTrailer(TraktorInstrumentType::PricepContainer, 0, true, 0, 1),
            PlayerTrailer(TraktorInstrumentType::Mixer, 0, true, 0, 100),
            PlayerTrailer(TraktorInstrumentType::WaterPricep, 0, true, 0, 100),
            PlayerTrailer(TraktorInstrumentType::TentPricep, 0, true, 0, 100)};
}

// The first default vehicle supplies fuel, durability and their maxima, 100 each, so DefaultCars
// must never be empty. The field list becomes present but empty, which differs from absent in the
// file.
void PlayerData::Initialize() {
    playerCars = DefaultCars();
    SetFuel(playerCars.front().tankVolume);
    MaxFuel = playerCars.front().tankVolume;
    SetDurability(playerCars.front().durability);
    MaxDurability = playerCars.front().durability;
    playerTrailers = DefaultTrailers();
    fieldInfos.emplace();
}

std::filesystem::path PlayerData::SaveFilePath() const {
    // Joined as text because savePath starts with a slash: the path operator / would take it as
    // absolute and drop the data folder.
    return std::filesystem::path(DataFolder::Path().string() + savePath);
}

bool PlayerData::LoadBinaryFile() {
    const std::filesystem::path file = SaveFilePath();
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    // A failed lookup must not pass for a missing file, or a new farm would replace the one in
    // memory and, in free ride, be written to disk.
    if (ec) return Fail("cannot look for the save file " + file.string() + ": " + ec.message());
    if (!present) {
        Initialize();
        // With no file there are no earlier farm values, and those of a previous load must not
        // leak into the next save.
        farmOnFile_ = GameData{};
        // A failed first write is logged; the profile is loaded all the same.
        if (InFreeRideGame()) SaveToBinaryFile();
        return true;
    }
    nrbf::Result<GameData> read = SaveFile::Read(file);
    if (!read) return RejectFile(file, read.Failure().message);
    const GameData& data = read.Value();
    // Memory is untouched up to here, so a refused file leaves the records and progress as they
    // were.
    Take(data);
    farmOnFile_ = data;
    // With no record flagged current, fuel and durability keep the values they had.
    if (PlayerCar* car = GetCurrentCar()) {
        SetFuel(car->tankVolume);
        SetDurability(car->durability);
    }
    if (InFreeRideGame()) {
        ForgetGoneObjects();
        if (farm) farm->Restore(*this, data);
    }
    return true;
}

// Returns false in both cases. Once the file is moved, the next load finds none and starts a new
// farm; if the move fails, the file stays and the message carries both reasons.
bool PlayerData::RejectFile(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path movedTo;
    std::string error;
    if (!SaveFile::SetAside(file, movedTo, error))
        return Fail("the save file was not loaded: " + why + "; " + error);
    return Fail("the save file was not loaded and is kept as " + movedTo.string() + ": " + why);
}

void PlayerData::Take(const GameData& data) {
    TakeProgress(data);
    // Dereferenced without a test because SaveFile::Check refuses a record without vehicles or
    // trailers. The fields may be absent and are copied as they are.
    playerCars = *data.cars;
    currentCar = data.currentCar;
    playerTrailers = *data.trailers;
    fieldInfos = data.fields;
}

// A plain overwrite that can also lower values; SaveProgress therefore calls it only with a record
// StoreProgress has already merged.
void PlayerData::TakeProgress(const GameData& data) {
    playerLevel = data.playerLevel;
    highestLevel = data.highestLevel;
    steeringType = data.steeringType;
    tutorialCompleted = data.tutorialCompleted;
    tutorialCompletedTimber = data.tutorialCompletedLogging;
    tutorialCompletedTow = data.tutorialCompletedTow;
    menuSteeringChoose = data.menuSteeringChoose;
}

void PlayerData::StoreProgress(GameData& data) const {
    // The larger value wins: level 1 in memory against 5 in the record gives 5. In a full save the
    // record starts at 0, so memory's values go in. The steering fields below are choices, not
    // progress, so the latest one replaces the old.
    data.playerLevel = std::max(data.playerLevel, playerLevel);
    data.highestLevel = std::max(data.highestLevel, highestLevel);
    data.tutorialCompleted = std::max(data.tutorialCompleted, tutorialCompleted);
    data.tutorialCompletedLogging = std::max(data.tutorialCompletedLogging, tutorialCompletedTimber);
    data.tutorialCompletedTow = std::max(data.tutorialCompletedTow, tutorialCompletedTow);
    data.steeringType = steeringType;
    data.menuSteeringChoose = menuSteeringChoose;
    // The vehicles and trailers bought, chosen and upgraded in the menu's
    // garage are the player's as much as the levels are.
    if (recordsChanged) {
        data.cars = playerCars;
        data.trailers = playerTrailers;
    }
}

// Objects of an earlier scene are gone; their entries would only pile up.
void PlayerData::ForgetGoneObjects() {
    for (auto* list : {&hay, &cutGrass, &feed, &pigs})
        std::erase_if(*list, [](const Ref<GameObject>& object) { return !object; });
}

bool PlayerData::SaveToBinaryFile() {
    GameData data;
    // Must come before Store, so that what the farm stores replaces these older values and not the
    // other way round.
    KeepFarmOnFile(data);
    if (farm) farm->Store(*this, data);
    StoreProgress(data);
    data.fields = fieldInfos;
    // The record the garage flagged, whichever vehicle is being driven.
    if (PlayerCar* car = GetCurrentCar()) {
        // Fuel and durability change in the class-wide values during play, so they go into the
        // record before the vehicles are copied into data.
        car->tankVolume = fuel;
        car->durability = durability;
    }
    data.cars = playerCars;
    data.trailers = playerTrailers;
    std::string error;
    if (!SaveFile::Write(SaveFilePath(), data, error)) return Fail("the farm was not saved: " + error);
    farmOnFile_ = data;
    return true;
}

// Reads, merges and writes back, so the farm on file survives a save made from a scene that has
// none.
bool PlayerData::SaveProgress() {
    const std::filesystem::path file = SaveFilePath();
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    if (ec) return Fail("cannot look for the save file " + file.string() + ": " + ec.message());
    GameData data;
    if (present) {
        nrbf::Result<GameData> read = SaveFile::Read(file);
        // The next load sets a damaged file aside; writing over it here would lose it.
        if (!read) return Fail("the progress was not saved: " + read.Failure().message);
        data = std::move(read).Value();
    } else {
        // The farm a first free ride starts with.
        data.cars = DefaultCars();
        data.trailers = DefaultTrailers();
        data.fields.emplace();
    }
    StoreProgress(data);
    std::string error;
    if (!SaveFile::Write(file, data, error)) return Fail("the progress was not saved: " + error);
    // Memory takes the merged result only once it is on disk: a fresh profile at level 1 goes on
    // at 5 if the file held 5. After a failed write recordsChanged stays set, and the next save
    // tries the records again.
    TakeProgress(data);
    recordsChanged = false;
    return true;
}

// A farm object the scene lacks keeps the values the file held for it, so a
// save never loses them and the rest of the farm is still saved.
void PlayerData::KeepFarmOnFile(GameData& data) const {
    data.feederFull = farmOnFile_.feederFull;
    data.feederLevelFilling = farmOnFile_.feederLevelFilling;
    data.feederFilling = farmOnFile_.feederFilling;
    data.feedersFillingLevel = farmOnFile_.feedersFillingLevel;
    data.paddockPigsCount = farmOnFile_.paddockPigsCount;
    data.paddockHayCount = farmOnFile_.paddockHayCount;
    data.waterPricepFilling = farmOnFile_.waterPricepFilling;
    data.pricepFeedCount = farmOnFile_.pricepFeedCount;
    data.pricepPigsCount = farmOnFile_.pricepPigsCount;
    data.waterTanksFillingLevel = farmOnFile_.waterTanksFillingLevel;
    data.fogOfWar = farmOnFile_.fogOfWar;
}

// Without the money key the next LoadData takes the first-start path.
void PlayerData::ClearData() {
    PlayerPrefs::DeleteAll();
    Initialize();
    ForgetProgressOnFile();
}

// The progress only grows when it is saved, so clearing it is written here.
bool PlayerData::ForgetProgressOnFile() {
    const std::filesystem::path file = SaveFilePath();
    std::error_code ec;
    // A missing file has nothing to clear and counts as success; a failed lookup returns false.
    if (!std::filesystem::exists(file, ec)) return !ec;
    nrbf::Result<GameData> read = SaveFile::Read(file);
    // The next load sets a damaged file aside.
    if (!read) return Fail("the progress on file was not cleared: " + read.Failure().message);
    GameData data = std::move(read).Value();
    // Level 1 matches LoadDefault, so the next merge gives 1 and not, say, an old 7.
    data.playerLevel = data.highestLevel = 1;
    data.steeringType = 0;
    data.tutorialCompleted = data.tutorialCompletedLogging = data.tutorialCompletedTow = 0;
    data.menuSteeringChoose = 1;
    std::string error;
    if (!SaveFile::Write(file, data, error)) return Fail("the progress on file was not cleared: " + error);
    farmOnFile_ = data;
    return true;
}

// The caller must write the new type to the preferences first; SaveData then carries it into the
// save file.
bool PlayerData::SetSteeringType(int) {
    steeringType = kSteeringType.Read();
    return SaveData();
}

// The event fires only on the step from 0 to 1, so repeated calls are silent. Nothing is saved
// here.
void PlayerData::CompleteTutorial(int& flag) {
    if (flag != 0) return;
    flag = 1;
    TutorialComplitedEvent.Invoke();
}

void PlayerData::TutorialCompleted() { CompleteTutorial(tutorialCompleted); }
void PlayerData::TutorialCompletedTimber() { CompleteTutorial(tutorialCompletedTimber); }
void PlayerData::TutorialCompletedTow() { CompleteTutorial(tutorialCompletedTow); }

// The pointer leads into playerCars and dangles once that list is replaced, as Initialize and Take
// do. Null when no record is flagged.
PlayerCar* PlayerData::GetCurrentCar() {
    auto it =
        std::find_if(playerCars.begin(), playerCars.end(), [](const PlayerCar& car) { return car.current; });
    return it == playerCars.end() ? nullptr : &*it;
}

PlayerCar* PlayerData::GetCarOfType(CarType type) {
    auto it = std::find_if(playerCars.begin(), playerCars.end(),
                           [type](const PlayerCar& car) { return car.type == type; });
    return it == playerCars.end() ? nullptr : &*it;
}

void PlayerData::MakeTankEmpty() { SetFuel(0); }

bool PlayerData::Fail(std::string error) {
    lastError_ = std::move(error);
    Log::Error(lastError_);
    return false;
}

// Both tests are needed: the mode can already be Free while another scene, without the farm, is
// active. The type is written furrow::GameRegime because the member function of that name hides
// it.
bool PlayerData::InFreeRideGame() const {
    return gameRegime == furrow::GameRegime::Free && gameObject().world().activeScene().name() == kGameScene;
}

} // namespace furrow
