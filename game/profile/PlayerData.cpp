#include "game/profile/PlayerData.h"

#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/cargo/Pricep.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/profile/GameData.h"
#include "game/profile/SaveFile.h"

#include <algorithm>
#include <system_error>

namespace furrow {

namespace {

// The first farm object of a kind, or null with a warning: a farm value that
// has nowhere to go is skipped.
template <class T> T* FarmObject(World& world, const char* name) {
    T* found = world.FindObjectOfType<T>();
    if (!found) Log::Warning(std::string("no ") + name + " in the scene: its saved state is not restored");
    return found;
}

// Positions and rotations of the listed objects still on the farm; both lists
// stay empty references when there is none.
void StoreObjects(const std::vector<Ref<GameObject>>& objects,
                  std::optional<SaveList<Vector3Serializer>>& positions,
                  std::optional<SaveList<QuaternionSerializer>>& rotations) {
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref;
        if (!object || object->destroying()) continue;
        if (!positions) {
            positions.emplace();
            rotations.emplace();
        }
        positions->Add(Vector3Serializer(object->transform().position()));
        rotations->Add(QuaternionSerializer(object->transform().rotation()));
    }
}

// Copies of a template at saved poses, appended to their farm list.
std::vector<GameObject*> Recreate(World& world, const Ref<GameObject>& original, const char* name,
                                  const SaveList<Vector3Serializer>& positions,
                                  const SaveList<QuaternionSerializer>& rotations,
                                  std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> made;
    if (positions.Empty()) return made;
    if (!original) {
        Log::Warning(std::string("no ") + name + " template: " + std::to_string(positions.Size()) +
                     " saved ones are not restored");
        return made;
    }
    for (std::size_t i = 0; i < positions.Size(); ++i) {
        GameObject& copy = world.Instantiate(*original, positions[i].V3(), rotations[i].Q());
        list.push_back(&copy);
        made.push_back(&copy);
    }
    return made;
}

} // namespace

int PlayerData::PrefKey::Read() const { return PlayerPrefs::GetInt(name, fallback); }

std::map<int, int> PlayerData::UpgradePrices() {
    return {{1, 1000}, {2, 1500}, {3, 2000}, {4, 2500},  {5, 3000},  {6, 3500},
            {7, 4000}, {8, 5000}, {9, 6000}, {10, 7000}, {11, 10000}};
}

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
}

void PlayerData::Awake() {
    World& world = gameObject().world();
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
    if (InFreeRideGame()) saved = SaveToBinaryFile() && saved;
    return saved;
}

void PlayerData::LoadDefault() {
    gold = 1500;
    playerLevel = 1;
    highestLevel = 1;
    tutorialCompleted = 0;
    menuSteeringChoose = 1;
    Initialize();
}

void PlayerData::Initialize() {
    playerCars = {PlayerCar(CarType::Traktor, 0, true, 100, 100, 0),
                  PlayerCar(CarType::Harvester, 0, true, 100, 100, 1000),
                  PlayerCar(CarType::JCB, 0, true, 100, 100, 0)};
    SetFuel(playerCars.front().tankVolume);
    MaxFuel = playerCars.front().tankVolume;
    SetDurability(playerCars.front().durability);
    MaxDurability = playerCars.front().durability;
    playerTrailers = {PlayerTrailer(TraktorInstrumentType::PricepContainer, 0, true, 0, 1),
                      PlayerTrailer(TraktorInstrumentType::Mixer, 0, true, 0, 100),
                      PlayerTrailer(TraktorInstrumentType::WaterPricep, 0, true, 0, 100),
                      PlayerTrailer(TraktorInstrumentType::TentPricep, 0, true, 0, 100)};
    fieldInfos.emplace();
}

std::filesystem::path PlayerData::SaveFilePath() const {
    return std::filesystem::path(DataFolder::Path().string() + savePath);
}

bool PlayerData::LoadBinaryFile() {
    const std::filesystem::path file = SaveFilePath();
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    if (ec) return Fail("cannot look for the save file " + file.string() + ": " + ec.message());
    if (!present) {
        Initialize();
        farmOnFile_ = GameData{};
        // A failed first write is logged; the profile is loaded all the same.
        if (InFreeRideGame()) SaveToBinaryFile();
        return true;
    }
    nrbf::Result<GameData> read = SaveFile::Read(file);
    if (!read) return RejectFile(file, read.Failure().message);
    const GameData& data = read.Value();
    Take(data);
    farmOnFile_ = data;
    const bool farm = InFreeRideGame();
    if (farm) {
        ForgetGoneObjects();
        RestoreFarm(data);
    }
    if (PlayerCar* car = GetCurrentCar()) {
        SetFuel(car->tankVolume);
        SetDurability(car->durability);
    }
    if (farm && GameManager::instance) RestoreObjects(data, *GameManager::instance);
    return true;
}

bool PlayerData::RejectFile(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path movedTo;
    std::string error;
    if (!SaveFile::SetAside(file, movedTo, error))
        return Fail("the save file was not loaded: " + why + "; " + error);
    return Fail("the save file was not loaded and is kept as " + movedTo.string() + ": " + why);
}

void PlayerData::Take(const GameData& data) {
    playerLevel = data.playerLevel;
    highestLevel = data.highestLevel;
    steeringType = data.steeringType;
    tutorialCompleted = data.tutorialCompleted;
    tutorialCompletedTimber = data.tutorialCompletedLogging;
    tutorialCompletedTow = data.tutorialCompletedTow;
    menuSteeringChoose = data.menuSteeringChoose;
    playerCars = *data.cars;
    currentCar = data.currentCar;
    playerTrailers = *data.trailers;
    fieldInfos = data.fields;
}

// Objects of an earlier scene are gone; their entries would only pile up.
void PlayerData::ForgetGoneObjects() {
    for (auto* list : {&hay, &cutGrass, &feed, &pigs})
        std::erase_if(*list, [](const Ref<GameObject>& object) { return !object; });
}

void PlayerData::RestoreFarm(const GameData& data) {
    World& world = gameObject().world();
    for (CowFeeder* feeder : world.FindObjectsOfType<CowFeeder>()) {
        feeder->full = data.feederFull;
        feeder->SetFillingLevel(data.feederLevelFilling);
        feeder->filling = data.feederFilling;
    }
    Paddock* paddock = FarmObject<Paddock>(world, "paddock");
    if (paddock) {
        paddock->SetPigsCount(data.paddockPigsCount);
        paddock->SetHayCount(data.paddockHayCount);
    }
    if (auto* carter = FarmObject<WaterPricep>(world, "water carter"))
        carter->SetFillingLevel(data.waterPricepFilling);
    if (auto* trailer = FarmObject<Pricep>(world, "container trailer"))
        trailer->SetFeedCount(data.pricepFeedCount);
    if (auto* trailer = FarmObject<PigsPricep>(world, "pig trailer"))
        trailer->SetPigsCount(data.pricepPigsCount);
    if (auto* tanks = FarmObject<WaterTanks>(world, "water tanks"))
        tanks->SetFillingLevel(data.waterTanksFillingLevel);
    if (!paddock) return;
    for (int i = 0; i < paddock->PigsCount(); ++i) {
        GameObject* pig = paddock->SpawnPig();
        if (!pig) {
            Log::Warning("the paddock has no pig template or no spawn point: its pigs are not restored");
            return;
        }
        pigs.push_back(pig);
    }
}

void PlayerData::RestoreObjects(const GameData& data, GameManager& manager) {
    World& world = gameObject().world();
    if (data.carPositions) {
        if (manager.cars.size() < playerCars.size())
            Log::Warning("the scene has fewer vehicles than the profile: not every vehicle is placed");
        const std::size_t placed =
            std::min({playerCars.size(), manager.cars.size(), data.carPositions->size()});
        for (std::size_t i = 0; i < placed; ++i) {
            CarView* car = manager.cars[i];
            GameObject* view = car ? car->view.get() : nullptr;
            if (view)
                view->transform().SetPositionAndRotation((*data.carPositions)[i].V3(),
                                                         (*data.carRotations)[i].Q());
        }
    }
    if (data.hayPositions)
        Recreate(world, manager.hay, "hay bale", *data.hayPositions, *data.hayRotations, hay);
    if (data.cutGrassPositions) {
        FieldsController* fields = manager.fieldsController;
        Terrain* ground = fields ? fields->terrain.get() : nullptr;
        Field* field = world.FindObjectOfType<Field>();
        auto made = Recreate(world, manager.cutGrass, "cut grass", *data.cutGrassPositions,
                             *data.cutGrassRotations, cutGrass);
        if (!made.empty() && !ground) Log::Warning("no terrain: cut grass keeps its saved height");
        for (GameObject* pile : made) {
            pile->SetName("cell_for_harvesting ");
            if (ground) {
                Vector3 at = pile->transform().position();
                at.y = ground->transform().position().y + ground->SampleHeight(at);
                pile->transform().SetPosition(at);
            }
            if (auto* cell = pile->GetComponent<FieldCell>()) {
                cell->ChangeStateTo(FieldState::ReadyToTukMake);
                cell->fieldRef = field;
                if (GameObject* grass = cell->cutGrass) grass->SetActive(true);
            }
        }
    }
    if (data.feedPositions)
        Recreate(world, manager.feedPackage, "feed package", *data.feedPositions, *data.feedRotations, feed);
}

bool PlayerData::SaveToBinaryFile() {
    GameData data;
    StoreFarm(data);
    data.playerLevel = playerLevel;
    data.highestLevel = highestLevel;
    data.steeringType = steeringType;
    data.tutorialCompleted = tutorialCompleted;
    data.tutorialCompletedLogging = tutorialCompletedTimber;
    data.tutorialCompletedTow = tutorialCompletedTow;
    data.menuSteeringChoose = menuSteeringChoose;
    GameManager* manager = GameManager::instance;
    if (manager && manager->fieldsController) manager->fieldsController->SaveFields();
    data.fields = fieldInfos;
    // The record the garage flagged, whichever vehicle is being driven.
    if (PlayerCar* car = GetCurrentCar()) {
        car->tankVolume = fuel;
        car->durability = durability;
    }
    data.cars = playerCars;
    data.trailers = playerTrailers;
    if (manager && gameObject().world().activeScene().name() == kGameScene) StoreVehicles(*manager, data);
    StoreObjects(hay, data.hayPositions, data.hayRotations);
    StoreObjects(cutGrass, data.cutGrassPositions, data.cutGrassRotations);
    StoreObjects(feed, data.feedPositions, data.feedRotations);
    std::string error;
    if (!SaveFile::Write(SaveFilePath(), data, error)) return Fail("the farm was not saved: " + error);
    farmOnFile_ = data;
    return true;
}

// A farm object the scene lacks keeps the values the file held for it, so a
// save never loses them and the rest of the farm is still saved.
void PlayerData::StoreFarm(GameData& data) const {
    World& world = gameObject().world();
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
    std::string missing;
    auto need = [&missing](const void* found, const char* name) {
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    auto* feeder = world.FindObjectOfType<CowFeeder>();
    need(feeder, "cow feeder");
    if (feeder) {
        data.feederFull = feeder->full;
        data.feederLevelFilling = feeder->FillingLevel();
        data.feederFilling = feeder->filling;
        data.feedersFillingLevel = feeder->FillingLevel();
    }
    auto* paddock = world.FindObjectOfType<Paddock>();
    need(paddock, "paddock");
    if (paddock) {
        data.paddockPigsCount = paddock->PigsCount();
        data.paddockHayCount = paddock->HayCount();
    }
    auto* carter = world.FindObjectOfType<WaterPricep>();
    need(carter, "water carter");
    if (carter) data.waterPricepFilling = carter->FillingLevel();
    auto* trailer = world.FindObjectOfType<Pricep>();
    need(trailer, "container trailer");
    if (trailer) data.pricepFeedCount = trailer->FeedCount();
    auto* pigTrailer = world.FindObjectOfType<PigsPricep>();
    need(pigTrailer, "pig trailer");
    if (pigTrailer) data.pricepPigsCount = pigTrailer->PigsCount();
    auto* tanks = world.FindObjectOfType<WaterTanks>();
    need(tanks, "water tanks");
    if (tanks) data.waterTanksFillingLevel = tanks->FillingLevel();
    if (!missing.empty())
        Log::Warning("the scene has no " + missing + ": the saved values stay as they were");
}

// One entry per scene vehicle; entry i is the view of vehicle i, entries
// without a record stay zero.
void PlayerData::StoreVehicles(const GameManager& manager, GameData& data) const {
    data.carPositions.emplace(manager.cars.size());
    data.carRotations.emplace(manager.cars.size());
    if (manager.cars.size() < playerCars.size())
        Log::Warning("the scene has fewer vehicles than the profile: not every position is saved");
    const std::size_t stored = std::min(playerCars.size(), manager.cars.size());
    for (std::size_t i = 0; i < stored; ++i) {
        const CarView* car = manager.cars[i];
        const GameObject* view = car ? car->view.get() : nullptr;
        if (!view) continue;
        (*data.carPositions)[i].Fill(view->transform().position());
        (*data.carRotations)[i].Fill(view->transform().rotation());
    }
}

void PlayerData::ClearData() {
    PlayerPrefs::DeleteAll();
    Initialize();
}

bool PlayerData::SetSteeringType(int) {
    steeringType = kSteeringType.Read();
    return SaveData();
}

void PlayerData::CompleteTutorial(int& flag) {
    if (flag != 0) return;
    flag = 1;
    TutorialComplitedEvent.Invoke();
}

void PlayerData::TutorialCompleted() { CompleteTutorial(tutorialCompleted); }
void PlayerData::TutorialCompletedTimber() { CompleteTutorial(tutorialCompletedTimber); }
void PlayerData::TutorialCompletedTow() { CompleteTutorial(tutorialCompletedTow); }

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

bool PlayerData::InFreeRideGame() const {
    return gameRegime == furrow::GameRegime::Free && gameObject().world().activeScene().name() == kGameScene;
}

} // namespace furrow
