/*
 * Runs the trailer garage on the profile's playerTrailers, supplying the record access that the
 * shared GaragePanel code calls through its virtual methods. OnEnable finds the buttons, takes the
 * record count, lets the base choose a current index and shows that record. From then on
 * _numberCar is the index that ClickButtonBuy acts on. With no profile the count is 0 and Record
 * returns null.
 */
#include "game/economy/GarageTrailerMenu.h"

#include "engine/core/World.h"
#include "game/economy/GarageMenu.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/MenuController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

// Looks the list up afresh at each call, so nothing here holds on to a list of a profile that has
// since been replaced.
std::vector<PlayerTrailer>* Trailers() {
    PlayerData* profile = PlayerData::instance;
    return profile ? &profile->playerTrailers : nullptr;
}

} // namespace

void GarageTrailerMenu::Fields(FieldVisitor& v) {
    v("MoneyText", MoneyText);
    v("CostText", CostText);
    v("EngineText", EngineText);
    v("BreaksText", BreaksText);
    v("TiresText", TiresText);
    v("CoinSpriteImage", CoinSpriteImage);
    v("CarList", CarList);
    v("SpeedList", SpeedList);
    v("KList", KList);
    v("_numberCar", _numberCar);
    v("_countCar", _countCar);
    v("garageCars", garageCars);
}

// The lookups and Bind run once, because a second Bind would attach the click handlers again. The
// flag is set before the lookups, so a missing button is not searched for at the next opening.
void GarageTrailerMenu::OnEnable() {
    if (!found_) {
        found_ = true;
        _buyButton = Child(kBuy);
        _leftButton = Child(kLeft);
        _rightButton = Child(kRight);
        _earn = Child(kEarn);
        _cheatButton = Child(kCheat);
        Bind(_buyButton, _leftButton, _rightButton, _earn, _cheatButton);
        menu = gameObject().world().FindObjectOfType<MenuController>(true);
    }
    // The count comes before the selection calls, so a _countCar set through Fields is replaced by
    // the profile's own number first.
    _countCar = RecordCount();
    SetInitialCarNumber();
    SetCurrentCar(_numberCar);
    ShowSelectCar();
    GaragePanel::OnEnable();
}

int GarageTrailerMenu::RecordCount() const {
    auto* trailers = Trailers();
    return trailers ? static_cast<int>(trailers->size()) : 0;
}

PlayerTrailer* GarageTrailerMenu::Record(int index) const {
    auto* trailers = Trailers();
    if (!trailers || index < 0 || index >= static_cast<int>(trailers->size())) return nullptr;
    return &(*trailers)[static_cast<std::size_t>(index)];
}

// This and the two accessors below dereference the record directly, so the index must lie in 0 to
// RecordCount() - 1.
bool& GarageTrailerMenu::CurrentFlag(int index) { return Record(index)->current; }

bool GarageTrailerMenu::IsBought(int index) const { return Record(index)->bought; }

int GarageTrailerMenu::PriceOf(int index) const { return Record(index)->price; }

// Needs a valid index, as the record's bought flag decides whether the buy button is visible.
void GarageTrailerMenu::ShowFigures(int n) {
    playerCurrentTrailer = Record(n);
    const std::string k = FloatText(KOf(n));
    if (EngineText) EngineText->text = "SPEED: " + k;
    if (BreaksText) BreaksText->text = "BREAKS: " + k;
    if (TiresText) TiresText->text = "TIRES " + k;
    if (_buyButton) _buyButton->gameObject().SetActive(!playerCurrentTrailer->bought);
}

void GarageTrailerMenu::ClickButtonBuy() {
    PlayerTrailer* trailer = Record(_numberCar);
    if (!trailer) return;
    if (!trailer->bought) {
        // Pay checks and charges in one step; when it refuses, the record stays unbought and
        // nothing is saved.
        if (!Wallet::Pay(trailer->price)) return;
        trailer->bought = true;
        // Redraws after the flag is set, so the panel reflects the purchase.
        ShowSelectCar();
        Bought();
        return;
    }
    // For an owned trailer, the profile is saved before the menu starts the game. Without a menu,
    // as in the game scene, nothing happens.
    if (menu) {
        Wallet::Save();
        menu->StartGame();
    }
}

} // namespace furrow
