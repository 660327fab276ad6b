#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/profile/CarType.h"
#include "game/profile/GameRegime.h"

#include <string>
#include <vector>

namespace furrow {

class PlayerData;

// The menu scene's controller: takes the player's choices (mode, scene,
// mission level, steering, new game or load), saves the profile and loads
// the game scene. Its operations are wired to the menu's controls.
class MenuController : public Component {
public:
    static constexpr int kOpenAllLevels = 9;
    static constexpr const char* kLoadGameChild = "LoadGame";

    std::string lvl_opened;               // sprite of the unlocked level
    std::vector<Ref<Button>> lvl_buttons; // level 1 first; child 1 is the lock
    Ref<GameObject> newGameOrLoad;
    bool openAllLevels = false;
    int currentLevel = 0;
    CarType carType = CarType::Traktor;
    GameRegime gameRegime = GameRegime::Free;
    std::string levelName;
    Ref<GameObject> loadingScreen;
    Ref<GameObject> confirmNewGame; // asks before a new farm replaces the saved one

    template <class V> void Fields(V& v) {
        v("lvl_opened", lvl_opened);
        v("lvl_buttons", lvl_buttons);
        v("newGameOrLoad", newGameOrLoad);
        v("openAllLevels", openAllLevels);
        v("currentLevel", currentLevel);
        v("carType", carType);
        v("gameRegime", gameRegime);
        v("levelName", levelName);
        v("loadingScreen", loadingScreen);
        v("confirmNewGame", confirmNewGame);
    }
    template <class O> static void Operations(O& o) {
        o("SetGameRegimeFree", &MenuController::SetGameRegimeFree);
        o("SetGameRegimeMissions", &MenuController::SetGameRegimeMissions);
        o("OnSceneChonsen", &MenuController::OnSceneChonsen);
        o("OpenLevels", &MenuController::OpenLevels);
        o("LoadLevel", static_cast<void (MenuController::*)(int)>(&MenuController::LoadLevel));
        o("StartGame", &MenuController::StartGame);
        o("SetCarType", &MenuController::SetCarType);
        o("ClearData", &MenuController::ClearData);
        o("SetSteering", &MenuController::SetSteering);
        o("ShowNewGameOrLoad", &MenuController::ShowNewGameOrLoad);
        o("NewGame", &MenuController::NewGame);
        o("ReplaceFarm", &MenuController::ReplaceFarm);
    }

    void SetGameRegimeFree() { gameRegime = GameRegime::Free; }
    void SetGameRegimeMissions() { gameRegime = GameRegime::Missions; }
    // In mission mode also unlocks the level buttons.
    void OnSceneChonsen(const std::string& sceneName);
    void OpenLevels();
    void LoadLevel(int lvl) { currentLevel = lvl; }
    // Also called by the garage when the player drives off, and by the upgrade
    // panel's start button, before any level was chosen: then the newest
    // level unlocked, for level 0 is no level to play.
    void StartGame();
    // Saves the mode and level into the profile and loads the scene behind the loading screen.
    void LoadLevel(int lvl, const std::string& scene);
    void SetCarType(const std::string& type);
    // No preference keys and the first-start profile; the save file stays.
    void ClearData();
    void SetSteering(int type);
    // "LoadGame" shows once a free-ride game has been started, and whenever
    // the save file holds a farm the game can read (the preferences may be lost).
    void ShowNewGameOrLoad();
    // A fresh farm. With a farm on disk, or a file that may be one, it only
    // asks (confirmNewGame), as the new farm would replace it.
    void NewGame();
    // The player's yes: the old save file goes, money and progress stay, and
    // the game starts.
    void ReplaceFarm();

    void Start() override;

private:
    enum class Farm { None, Readable, Unreadable };

    static PlayerData* Profile(const char* action);
    // What the save file holds: no farm (no file, or the progress alone), a
    // farm, or bytes the game cannot read, which may still be one.
    static Farm FarmOnDisk(const PlayerData& profile);
    static void Unlock(Button& button);
};

} // namespace furrow
