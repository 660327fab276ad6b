#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

class Button;
class SwitchAnimation;
class Text;

// The panel of a won level or a finished free-ride task. In free ride the
// reward counts up on real time, so it runs while the game is paused.
class WinScreen : public Component {
public:
    static constexpr const char* kAnimState = "WinScreen";

    Ref<Text> money;
    Ref<SwitchAnimation> anim;
    Ref<Button> nextLevelButton;
    float money_anim_time = 1;
    int reward = 0;

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("Show", &WinScreen::Show);
        o("AE_ShowMoney", &WinScreen::AE_ShowMoney);
    }

    void Show(int amount);
    void AE_ShowMoney();

    void OnEnable() override;

private:
    void ShowAmount(int amount);
    Routine CountMoney();
};

} // namespace furrow
