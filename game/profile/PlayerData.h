#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/profile/CarType.h"
#include "game/profile/FieldInformation.h"
#include "game/profile/GameData.h"
#include "game/profile/GameRegime.h"
#include "game/profile/PlayerCar.h"
#include "game/profile/PlayerTrailer.h"
#include "game/profile/SaveList.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class FarmStore;

// The player profile: money, mode, progress, tutorial flags, steering, the
// owned vehicles and trailers, the fields and the farm objects of free ride.
// Most of it is class-wide so that every part of the game reaches it without
// a reference. The first profile created survives scene loads and is the
// only one; later copies remove themselves.
//
// Money lives in the preferences ("GoldCurrent"), the rest in the save file,
// which is written only while the game scene runs in free ride. Loads and
// saves either complete or change nothing, and say which (false, the reason
// logged and in LastError()).
class PlayerData : public Component {
public:
    // A preference key and what it reads as when absent.
    struct PrefKey {
        const char* name;
        int fallback;
        int Read() const;
    };
    static constexpr PrefKey kGoldCurrent{"GoldCurrent", 0}; // absent: no profile yet
    static constexpr PrefKey kSteeringType{"SteeringType", 0};
    static constexpr PrefKey kSaveExist{"saveExist", 0};
    static constexpr PrefKey kFirstRun{"firstRun", 1};
    static constexpr PrefKey kRateUse{"rateUse", 0};

    static constexpr const char* kGameScene = "game";

    // Current level -> price of the next one; the same for all three upgrades.
    static std::map<int, int> UpgradePrices();

    // ---- class-wide state
    static inline Ref<PlayerData> instance;
    static inline int playerLevel = 0;
    static inline int missionLevel = 0;
    static inline int highestLevel = 0;
    static inline int steeringType = 0;
    static inline int tutorialCompleted = 0;
    static inline int tutorialCompletedTimber = 0;
    static inline int tutorialCompletedTow = 0;
    static inline int menuSteeringChoose = 0; // 1 while the menu must still ask for the steering
    static inline Event<> GoldChanged;
    static inline Event<> TutorialComplitedEvent;
    static inline int currentCar = 0; // vehicle index for the camera set-up; 0 in every file
    static inline float MaxFuel = 0;
    static inline Event<> FuelChanged;
    static inline float MaxDurability = 0;
    static inline Event<> DurabilityChanged;
    static inline std::map<int, int> EngineUpgrade = UpgradePrices();
    static inline std::map<int, int> BreaksUpgrade = UpgradePrices();
    static inline std::map<int, int> SteerUpgrade = UpgradePrices();

    // Writing raises the matching event; there are no bounds.
    static int Gold() { return gold; }
    static void SetGold(int value);
    static float Fuel() { return fuel; }
    static void SetFuel(float value);
    static float Durability() { return durability; }
    static void SetDurability(float value);
    static furrow::GameRegime GameRegime() { return gameRegime; }
    static void SetGameRegime(furrow::GameRegime regime) { gameRegime = regime; }

    // The farm of the running scene, which the save file also holds; none
    // outside the game scene. Set by whoever owns that farm.
    static inline FarmStore* farm = nullptr;

    // Back to a fresh application: no profile, defaults, events without listeners.
    static void ResetClassState();

    // ---- the profile
    std::vector<PlayerCar> playerCars;
    std::vector<PlayerTrailer> playerTrailers;
    std::optional<SaveList<FieldInformation>> fieldInfos; // absent only when a file held none
    // Farm objects of the scene; whoever creates one appends it, whoever
    // destroys one removes it first.
    std::vector<Ref<GameObject>> hay;
    std::vector<Ref<GameObject>> cutGrass;
    std::vector<Ref<GameObject>> feed;
    std::vector<Ref<GameObject>> pigs;
    bool goToUpgradeMenuFlag = false;
    // A vehicle or trailer record was bought, chosen or upgraded outside a
    // free-ride game: the next save writes the records along with the progress.
    bool recordsChanged = false; // keeps the menu's start button from opening its panel
    std::string savePath = "/playerDatav0_2.dat";

    // With "GoldCurrent" the money and the save file, without it the first-start profile.
    bool LoadData();
    // The money, and the save file: all of it while the game scene runs in
    // free ride, elsewhere only the progress (SaveProgress).
    bool SaveData();
    void LoadDefault();
    void Initialize();
    // The vehicle and trailer records of a new farm.
    static std::vector<PlayerCar> DefaultCars();
    static std::vector<PlayerTrailer> DefaultTrailers();
    // In the free-ride game scene the load also restores the farm.
    bool LoadBinaryFile();
    bool SaveToBinaryFile();
    // The levels, tutorial flags and steering into the save file, its farm
    // kept as the file holds it (a new file has a new farm). The
    // levels and flags only grow: a profile that started afresh, its
    // preferences lost, never lowers what the file holds, and takes it.
    bool SaveProgress();
    // Deletes every preference key and the progress the save file holds
    // (levels, tutorial flags, steering): the player starts over, tutorial
    // included. The farm on file stays.
    void ClearData();
    // Takes the steering type from the preferences; the argument is not used.
    bool SetSteeringType(int);
    void TutorialCompleted();
    void TutorialCompletedTimber();
    void TutorialCompletedTow();
    PlayerCar* GetCurrentCar();
    PlayerCar* GetCarOfType(CarType type);
    void MakeTankEmpty();

    // Why the latest failed load or save failed.
    const std::string& LastError() const { return lastError_; }
    // The persistent data folder followed directly by savePath.
    std::filesystem::path SaveFilePath() const;

    template <class V> void Fields(V& v) {
        v("savePath", savePath);
        v("goToUpgradeMenuFlag", goToUpgradeMenuFlag);
        v("playerCars", playerCars);
        v("playerTrailers", playerTrailers);
        v("hay", hay);
        v("cutGrass", cutGrass);
        v("feed", feed);
        v("pigs", pigs);
    }
    template <class O> static void Operations(O& o) {
        o("LoadData", &PlayerData::LoadData);
        o("SaveData", &PlayerData::SaveData);
        o("LoadDefault", &PlayerData::LoadDefault);
        o("Initialize", &PlayerData::Initialize);
        o("LoadBinaryFile", &PlayerData::LoadBinaryFile);
        o("SaveToBinaryFile", &PlayerData::SaveToBinaryFile);
        o("SaveProgress", &PlayerData::SaveProgress);
        o("ClearData", &PlayerData::ClearData);
        o("SetSteeringType", &PlayerData::SetSteeringType);
        o("TutorialCompleted", &PlayerData::TutorialCompleted);
        o("TutorialCompletedTimber", &PlayerData::TutorialCompletedTimber);
        o("TutorialCompletedTow", &PlayerData::TutorialCompletedTow);
        o("MakeTankEmpty", &PlayerData::MakeTankEmpty);
        o("LastError", &PlayerData::LastError);
        o("Gold", &PlayerData::Gold);
        o("SetGold", &PlayerData::SetGold);
        o("Fuel", &PlayerData::Fuel);
        o("SetFuel", &PlayerData::SetFuel);
        o("Durability", &PlayerData::Durability);
        o("SetDurability", &PlayerData::SetDurability);
        o("GameRegime", &PlayerData::GameRegime);
        o("SetGameRegime", &PlayerData::SetGameRegime);
    }

    void Awake() override;

private:
    static void CompleteTutorial(int& flag);

    bool Fail(std::string error);
    bool InFreeRideGame() const;
    bool RejectFile(const std::filesystem::path& file, const std::string& why);
    void Take(const GameData& data);
    void TakeProgress(const GameData& data);
    void StoreProgress(GameData& data) const;
    void ForgetGoneObjects();
    void KeepFarmOnFile(GameData& data) const;
    bool ForgetProgressOnFile();

    static inline int gold = 0;
    static inline float fuel = 0;
    static inline float durability = 0;
    static inline furrow::GameRegime gameRegime = furrow::GameRegime::Missions;

    std::string lastError_;
    // The file as last read or written: where the farm values of objects
    // missing from the scene come from.
    GameData farmOnFile_;
};

} // namespace furrow
