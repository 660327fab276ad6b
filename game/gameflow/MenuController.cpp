/*
 * Turns menu clicks into a started game scene. The choices collect in the controller's fields, and
 * StartGame hands them to the two-argument LoadLevel, which writes mode and level to the profile,
 * saves it and only then asks the world for the scene. NewGame and ReplaceFarm end in that same
 * path, after FarmOnDisk or the player's confirmation has settled what happens to the existing
 * save file. Work on the profile goes through Profile, so without one an action logs an error
 * instead of crashing.
 */
#include "game/gameflow/MenuController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerData.h"
#include "game/profile/SaveFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace furrow {

namespace {

// An index, not a count: the button needs at least two children before a lock can be reached.
constexpr int kLockChild = 1;

void ShowLock(Button& button, bool shown) {
    if (button.transform().childCount() > kLockChild)
        button.transform().GetChild(kLockChild)->gameObject().SetActive(shown);
    else
        Log::Warning("MenuController: level button " + button.name() + " has no lock picture");
}

void ShowNumber(Button& button) {
    // The button's own label would be found first; the number sits among the children.
    for (Transform* child : button.transform().children()) {
        if (Text* number = child->gameObject().GetComponentInChildren<Text>(true)) {
            number->gameObject().SetActive(true);
            number->SetEnabled(true);
            return;
        }
    }
    Log::Warning("MenuController: level button " + button.name() + " has no number label");
}

} // namespace

// Callers must check for null. The action completes the logged sentence, so it is worded to follow
// "to".
PlayerData* MenuController::Profile(const char* action) {
    PlayerData* profile = PlayerData::instance.get();
    if (!profile) Log::Error(std::string("MenuController: no player profile to ") + action);
    return profile;
}

void MenuController::Start() {
    if (PlayerData* profile = Profile("load")) profile->LoadData();
}

void MenuController::OnSceneChonsen(const std::string& sceneName) {
    levelName = sceneName;
    // In free ride the level buttons stay untouched, as only missions are chosen by level.
    if (gameRegime == GameRegime::Missions) OpenLevels();
}

void MenuController::Unlock(Button& button) {
    button.interactable = true;
    ShowLock(button, false);
    ShowNumber(button);
}

void MenuController::OpenLevels() {
    const int count = static_cast<int>(lvl_buttons.size());
    // Clamped to the buttons present: with highestLevel 3 and nine buttons, indices 0 to 2 are
    // unlocked; with highestLevel 12, all nine are and the lookup below logs a warning.
    const int n = std::min(openAllLevels ? kOpenAllLevels : PlayerData::highestLevel, count);
    for (int i = 0; i < n; ++i)
        if (Button* button = lvl_buttons[i]) Unlock(*button);
    // Comes after the loop, so on a profile at 0 the loop unlocks nothing and level 1 becomes the
    // highest only here.
    if (PlayerData::highestLevel < 1) ++PlayerData::highestLevel;

    const int highest = PlayerData::highestLevel;
    if (highest >= 1 && highest <= count && lvl_buttons[highest - 1]) {
        Button& button = *lvl_buttons[highest - 1];
        button.interactable = true;
        // A button never switched on has not taken its own image as its target yet.
        Image* picture = button.image() ? button.image() : button.GetComponent<Image>();
        if (picture) picture->sprite = lvl_opened;
    } else {
        Log::Warning("MenuController: no button for level " + std::to_string(highest));
    }
    // Covers the profile that was at 0: the block above made level 1 clickable but left its lock
    // on and its number hidden.
    if (count > 0 && lvl_buttons.front()) {
        ShowLock(*lvl_buttons.front(), false);
        ShowNumber(*lvl_buttons.front());
    }
}

void MenuController::StartGame() {
    int level = currentLevel;
    if (gameRegime == GameRegime::Missions && level < 1) level = std::max(1, PlayerData::highestLevel);
    LoadLevel(level, levelName);
}

void MenuController::LoadLevel(int lvl, const std::string& scene) {
    // Without a chosen scene the loading screen would stay up for good.
    if (scene.empty()) {
        Log::Warning("MenuController: no scene chosen to start level " + std::to_string(lvl));
        return;
    }
    PlayerData* profile = Profile("save before the level");
    if (!profile) return;
    // Mode and level must be set before SaveData, or the save would hold the previous choice.
    PlayerData::SetGameRegime(gameRegime);
    PlayerData::missionLevel = lvl;
    profile->SaveData();
    gameObject().world().LoadScene(scene);
    if (loadingScreen) loadingScreen->SetActive(true);
}

// The name must match exactly; an unknown one leaves the earlier choice in place.
void MenuController::SetCarType(const std::string& type) {
    for (CarType kind : kCarTypes) {
        if (type == Name(kind)) {
            carType = kind;
            return;
        }
    }
    Log::Warning("MenuController: no vehicle kind \"" + type + "\"");
}

void MenuController::ClearData() {
    PlayerData* profile = Profile("clear");
    if (!profile) return;
    profile->ClearData();
    profile->LoadData();
}

void MenuController::SetSteering(int type) {
    // The preference is written even when there is no profile to apply it to.
    PlayerPrefs::SetInt(PlayerData::kSteeringType.name, type);
    if (PlayerData* profile = Profile("take the steering")) profile->SetSteeringType(type);
}

void MenuController::ShowNewGameOrLoad() {
    if (!newGameOrLoad) {
        Log::Warning("MenuController: no new-game-or-load panel");
        return;
    }
    newGameOrLoad->SetActive(true);
    Transform* load = newGameOrLoad->transform().FindDeep(kLoadGameChild);
    if (!load) return;
    PlayerData* profile = Profile("look for a saved farm");
    // The preference is tested first, so the save file is read only when the preference is 0. An
    // unreadable file does not bring up the load button.
    const bool saved =
        PlayerData::kSaveExist.Read() != 0 || (profile && FarmOnDisk(*profile) == Farm::Readable);
    load->gameObject().SetActive(saved);
}

MenuController::Farm MenuController::FarmOnDisk(const PlayerData& profile) {
    const std::filesystem::path file = profile.SaveFilePath();
    std::error_code error;
    // A failed check is not taken as a missing file: it falls through to the read, because None
    // would let NewGame start without asking.
    if (!std::filesystem::exists(file, error) && !error) return Farm::None;
    nrbf::Result<GameData> read = SaveFile::Read(file);
    if (!read) return Farm::Unreadable;
    return SaveFile::HoldsFarm(read.Value()) ? Farm::Readable : Farm::None;
}

void MenuController::NewGame() {
    PlayerData* profile = Profile("start a new farm");
    if (!profile) return;
    // A file of the progress alone holds no farm to lose; the new farm starts from it.
    if (FarmOnDisk(*profile) == Farm::None) {
        StartGame();
        return;
    }
    if (confirmNewGame)
        confirmNewGame->SetActive(true);
    else
        Log::Error("MenuController: no panel to confirm a new farm; the saved farm is kept");
}

void MenuController::ReplaceFarm() {
    PlayerData* profile = Profile("start a new farm");
    if (!profile) return;
    const std::filesystem::path file = profile->SaveFilePath();
    std::error_code error;
    // Removing a file that is already gone sets no error, so the game still starts then.
    std::filesystem::remove(file, error);
    // The old farm would come back from a file that could not be removed.
    if (error) {
        Log::Error("MenuController: the old farm " + file.string() +
                   " could not be removed: " + error.message());
        return;
    }
    StartGame();
}

} // namespace furrow
