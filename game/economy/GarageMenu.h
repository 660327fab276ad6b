#pragma once
#include "game/economy/GaragePanel.h"
#include "game/profile/PlayerCar.h"

namespace furrow {

class GarageTrailerMenu;

// The vehicle garage: in the menu an owned vehicle starts the game, in the
// game scene it becomes the driven one and the clock runs again.
class GarageMenu : public GaragePanel {
public:
    Ref<Button> Earn;
    Ref<Button> LeftButton;
    Ref<Button> RightButton;
    Ref<GameObject> cheatButton;  // shown only in development builds
    Ref<GameObject> garageCamera; // films the display models
    int numberCar = 0;
    int countCar = 0;
    PlayerCar* playerCurrentCar = nullptr; // the shown record, in the profile's playerCars
    Ref<GarageTrailerMenu> garageTrailers;
    Ref<GameObject> controlsCanvas;

    void ClickButtonBuy() override;
    // Leaves without choosing; in the game scene the camera goes, the
    // controls come back and the clock runs.
    void Leave();

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("SetInitialCarNumber", &GarageMenu::SetInitialCarNumber);
        o("SetCurrentCar", &GarageMenu::SetCurrentCar);
        o("ShowSelectCar", &GarageMenu::ShowSelectCar);
        o("ClickButtonArrow", &GarageMenu::ClickButtonArrow);
        o("ClickButtonBuy", &GarageMenu::ClickButtonBuy);
        o("ClickButtonCheat", &GarageMenu::ClickButtonCheat);
        o("EarnButton", &GarageMenu::EarnButton);
        o("GiveReward", &GarageMenu::GiveReward);
        o("TurnOffAll", &GarageMenu::TurnOffAll);
        o("Leave", &GarageMenu::Leave);
    }

    void Awake() override;
    void OnEnable() override;

protected:
    int& Number() override { return numberCar; }
    int& Count() override { return countCar; }
    int RecordCount() const override;
    bool& CurrentFlag(int index) override;
    bool IsBought(int index) const override;
    int PriceOf(int index) const override;
    Button* LeftArrow() const override { return LeftButton; }
    Button* RightArrow() const override { return RightButton; }
    Button* EarnButtonRef() const override { return Earn; }
    void ShowFigures(int n) override;

private:
    PlayerCar* Record(int index) const;
    void ShowCoinParent(bool shown);
};

} // namespace furrow
