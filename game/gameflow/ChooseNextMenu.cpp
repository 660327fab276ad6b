#include "game/gameflow/ChooseNextMenu.h"

#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void ChooseNextMenu::Start() {
    PlayerData* profile = PlayerData::instance.get();
    if (profile && profile->goToUpgradeMenuFlag) {
        // The upgrade button's errand is done once its panel is open; the
        // start button leads on as it always does, or the menu is a dead end.
        profile->goToUpgradeMenuFlag = false;
        if (upgradeMenu)
            upgradeMenu->SetActive(true);
        else
            Log::Warning("ChooseNextMenu: no upgrade panel to open");
    }
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Warning("ChooseNextMenu: " + name() + " is not a button");
        return;
    }
    if (PlayerData::menuSteeringChoose == 1) {
        PlayerData::menuSteeringChoose = 0;
        if (profile) profile->SaveData();
        button->AddListener(this, &ChooseNextMenu::OpenSteering);
    } else {
        button->AddListener(this, &ChooseNextMenu::OpenGameMode);
    }
}

void ChooseNextMenu::OpenSteering() {
    if (chooseSteering) chooseSteering->SetActive(true);
}

void ChooseNextMenu::OpenGameMode() {
    if (chooseGameMode) chooseGameMode->SetActive(true);
}

} // namespace furrow
