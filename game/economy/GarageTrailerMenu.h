/*
 * Declares the trailer version of the garage panel. The base class holds the paging and display
 * logic and reaches this class's index, count, records and buttons through the protected
 * overrides. The records themselves stay in the profile; this class keeps an index and a raw
 * pointer to the one on show.
 */
#pragma once
#include "game/economy/GaragePanel.h"
#include "game/profile/PlayerTrailer.h"

namespace furrow {

class GarageMenu;

// The trailer garage: its buttons are its own children, found by path the
// first time it is shown.
class GarageTrailerMenu : public GaragePanel {
public:
    int _numberCar = 0;
    int _countCar = 0;
    // Set by ShowFigures and not owned; it goes stale if the profile's vector reallocates.
    PlayerTrailer* playerCurrentTrailer = nullptr; // the shown record, in the profile's playerTrailers
    Ref<GarageMenu> garageCars;

    void ClickButtonBuy() override;

    void Fields(FieldVisitor& v);
    // Inherited methods are registered through this type too, next to the one overridden here.
    template <class O> static void Operations(O& o) {
        o("SetInitialCarNumber", &GarageTrailerMenu::SetInitialCarNumber);
        o("SetCurrentCar", &GarageTrailerMenu::SetCurrentCar);
        o("ShowSelectCar", &GarageTrailerMenu::ShowSelectCar);
        o("ClickButtonArrow", &GarageTrailerMenu::ClickButtonArrow);
        o("ClickButtonBuy", &GarageTrailerMenu::ClickButtonBuy);
        o("ClickButtonCheat", &GarageTrailerMenu::ClickButtonCheat);
        o("EarnButton", &GarageTrailerMenu::EarnButton);
        o("GiveReward", &GarageTrailerMenu::GiveReward);
        o("TurnOffAll", &GarageTrailerMenu::TurnOffAll);
    }

    void OnEnable() override;

protected:
    // Returned by reference, so the base can move the selection by writing to it.
    int& Number() override { return _numberCar; }
    int& Count() override { return _countCar; }
    int RecordCount() const override;
    bool& CurrentFlag(int index) override;
    bool IsBought(int index) const override;
    int PriceOf(int index) const override;
    Button* LeftArrow() const override { return _leftButton; }
    Button* RightArrow() const override { return _rightButton; }
    Button* EarnButtonRef() const override { return _earn; }
    void ShowFigures(int n) override;

private:
    // Null for an index out of range or when there is no profile.
    PlayerTrailer* Record(int index) const;

    // Set at the first OnEnable, so that the buttons are looked up and bound once.
    bool found_ = false;
    Ref<Button> _buyButton;
    Ref<Button> _leftButton;
    Ref<Button> _rightButton;
    Ref<Button> _earn;
    Ref<Button> _cheatButton;
};

} // namespace furrow
