/*
 * Supplies the vehicle side of the garage: the profile's car records, their figures, and what
 * buying, choosing and leaving do. GaragePanel drives the paging and calls back through the
 * overrides for the index, flags and prices. Whether a MenuController was found in Awake decides
 * between the menu and the game scene from then on.
 */
#include "game/economy/GarageMenu.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/economy/GarageTrailerMenu.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/MenuController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

std::vector<PlayerCar>* Cars() {
    PlayerData* profile = PlayerData::instance;
    return profile ? &profile->playerCars : nullptr;
}

} // namespace

void GarageMenu::Fields(FieldVisitor& v) {
    v("Earn", Earn);
    v("MoneyText", MoneyText);
    v("CostText", CostText);
    v("EngineText", EngineText);
    v("BreaksText", BreaksText);
    v("TiresText", TiresText);
    v("LeftButton", LeftButton);
    v("RightButton", RightButton);
    v("cheatButton", cheatButton);
    v("CoinSpriteImage", CoinSpriteImage);
    v("garageCamera", garageCamera);
    v("CarList", CarList);
    v("SpeedList", SpeedList);
    v("KList", KList);
    v("numberCar", numberCar);
    v("countCar", countCar);
    v("garageTrailers", garageTrailers);
    v("controlsCanvas", controlsCanvas);
}

void GarageMenu::Awake() {
    countCar = RecordCount();
    menu = gameObject().world().FindObjectOfType<MenuController>(true);
    Bind(Child(kBuy), LeftButton, RightButton, Earn,
         cheatButton ? cheatButton->GetComponent<Button>() : nullptr);
}

void GarageMenu::OnEnable() {
    if (cheatButton) cheatButton->SetActive(Services::IsDevelopmentBuild());
    GameManager* manager = GameManager::instance;
    const bool inGame = !menu && manager;
    if (inGame && manager->garageButton) manager->garageButton->gameObject().SetActive(false);
    if (garageCamera) garageCamera->SetActive(true);
    // Counted again at each opening, as the records may have changed since Awake.
    countCar = RecordCount();
    // The flagged record has to be found first; SetCurrentCar then clears the flag on all others
    // before the panel is drawn.
    SetInitialCarNumber();
    SetCurrentCar(numberCar);
    ShowSelectCar();
    // This override hides the base one, which subscribes to the advert reward, so it has to be
    // called here.
    GaragePanel::OnEnable();
}

int GarageMenu::RecordCount() const {
    auto* cars = Cars();
    return cars ? static_cast<int>(cars->size()) : 0;
}

// Gives null for a missing profile or an index outside the records. The pointer leads into the
// profile's vector and goes stale if that vector reallocates.
PlayerCar* GarageMenu::Record(int index) const {
    auto* cars = Cars();
    if (!cars || index < 0 || index >= static_cast<int>(cars->size())) return nullptr;
    return &(*cars)[static_cast<std::size_t>(index)];
}

// The record is not checked for null here or in the next two methods, so callers must pass an
// index below RecordCount.
bool& GarageMenu::CurrentFlag(int index) { return Record(index)->current; }

bool GarageMenu::IsBought(int index) const { return Record(index)->bought; }

int GarageMenu::PriceOf(int index) const { return Record(index)->price; }

void GarageMenu::ShowFigures(int n) {
    playerCurrentCar = Record(n);
    const PlayerCar& car = *playerCurrentCar;
    const float k = KOf(n);
    // With a speed of 50, a factor of 1.5 and engine upgrade 2, this shows 50 + 1.5 * 2 * 2 = 56.
    if (EngineText)
        EngineText->text = "SPEED: " + FloatText(SpeedOf(n) + k * static_cast<float>(car.engineUpgrade) * 2);
    // The added 1 makes an unimproved vehicle show the factor itself instead of 0.
    if (BreaksText) BreaksText->text = "BREAKS: " + FloatText(k * static_cast<float>(car.brakeUpgrade + 1));
    if (TiresText) TiresText->text = "TIRES " + FloatText(k * static_cast<float>(car.steerUpgrade + 1));
    // In the game scene the coin's whole plate goes once the vehicle is owned.
    if (!menu && GameManager::instance && GameManager::instance->garageButton) ShowCoinParent(!car.bought);
}

void GarageMenu::ShowCoinParent(bool shown) {
    if (!CoinSpriteImage) return;
    if (Transform* parent = CoinSpriteImage->transform().parent()) parent->gameObject().SetActive(shown);
}

// One button serves both cases: an owned vehicle is taken into the game, and any other is bought
// and stays on show, so driving it takes a second click.
void GarageMenu::ClickButtonBuy() {
    PlayerCar* car = Record(numberCar);
    if (!car) return;
    if (car->bought) {
        if (menu) {
            // The vehicle's stored fuel and durability become the player's running values before
            // the game starts.
            PlayerData::SetFuel(car->tankVolume);
            PlayerData::MaxFuel = car->maxTankVolume;
            PlayerData::SetDurability(car->durability);
            PlayerData::MaxDurability = car->maxDurability;
            menu->StartGame();
        } else if (GameManager* manager = GameManager::instance) {
            if (controlsCanvas) controlsCanvas->SetActive(true);
            manager->ChooseCar(car->type);
            if (garageCamera) garageCamera->SetActive(false);
            gameObject().SetActive(false);
            manager->Play();
        }
        return;
    }
    if (!Wallet::Pay(car->price)) return; // too little money: nothing happens
    car->bought = true;
    car->tankVolume = PlayerCar::kFull;
    PlayerData::SetFuel(PlayerCar::kFull);
    PlayerData::MaxFuel = PlayerCar::kFull;
    PlayerData::SetDurability(PlayerCar::kFull);
    PlayerData::MaxDurability = PlayerCar::kFull;
    // Redrawn only after the payment and the bought flag, so that the gold and the owned label are
    // both up to date.
    ShowSelectCar();
    Bought();
}

void GarageMenu::Leave() {
    gameObject().SetActive(false);
    GameManager* manager = GameManager::instance;
    // In the menu, switching the panel off is all there is to do.
    if (menu || !manager) return;
    if (garageCamera) garageCamera->SetActive(false);
    if (controlsCanvas) controlsCanvas->SetActive(true);
    manager->Play();
}

} // namespace furrow
