#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The menu's start button: on the first start it leads to the steering
// choice once, afterwards straight to the game mode. Come from the in-game
// upgrade button, the menu opens on the upgrade panel.
class ChooseNextMenu : public Component {
public:
    Ref<GameObject> chooseSteering;
    Ref<GameObject> chooseGameMode;
    Ref<GameObject> upgradeMenu;

    template <class V> void Fields(V& v) {
        v("chooseSteering", chooseSteering);
        v("chooseGameMode", chooseGameMode);
        v("upgradeMenu", upgradeMenu);
    }

    void Start() override;

private:
    void OpenSteering();
    void OpenGameMode();
};

} // namespace furrow
