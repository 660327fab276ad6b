#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// The menu's start button: on the first start it leads to the steering
// choice once, afterwards straight to the game mode. After the in-game
// upgrade button it adds nothing to the button.
class ChooseNextMenu : public Component {
public:
    Ref<GameObject> chooseSteering;
    Ref<GameObject> chooseGameMode;

    template <class V> void Fields(V& v) {
        v("chooseSteering", chooseSteering);
        v("chooseGameMode", chooseGameMode);
    }

    void Start() override;

private:
    void OpenSteering();
    void OpenGameMode();
};

} // namespace furrow
