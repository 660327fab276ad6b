/*
 * Runs the paging and display common to the garage panels. A subclass lends its index, count and
 * records through virtual methods; the arrows change the index, and ShowSelectCar brings it back
 * into range and redraws everything from it. While the panel is enabled it also listens for
 * finished reward adverts and pays them out.
 */
#include "game/economy/GaragePanel.h"

#include "engine/data/Log.h"
#include "engine/services/Services.h"
#include "game/ads/TarvAdsManager.h"
#include "game/economy/Wallet.h"
#include "game/profile/PlayerData.h"

#include <algorithm>
#include <sstream>

namespace furrow {

std::string GaragePanel::FloatText(float value) {
    std::ostringstream out;
    // The stream drops trailing zeros: 50 prints as "50", where std::to_string would give
    // "50.000000".
    out << value;
    return out.str();
}

void GaragePanel::OnEnable() { TarvAdsManager::IncentivizedComplited.Add(this, &GaragePanel::GiveReward); }

void GaragePanel::OnDisable() {
    // Pairs with OnEnable, so a closed panel pays no reward and a reopened one is not subscribed
    // twice.
    TarvAdsManager::IncentivizedComplited.Remove(this, &GaragePanel::GiveReward);
    TurnOffAll();
}

void GaragePanel::Update() {
    if (Button* earn = EarnButtonRef()) earn->interactable = TarvAdsManager::IsAvailableRewarded();
}

void GaragePanel::SetInitialCarNumber() {
    for (int i = 0; i < RecordCount(); ++i)
        if (CurrentFlag(i)) {
            Number() = i;
            return;
        }
    // With no record flagged, the first one becomes current; with no records at all, the index
    // just rests at 0.
    Number() = 0;
    if (RecordCount() > 0) {
        CurrentFlag(0) = true;
        Wallet::RecordsChanged();
    }
}

// Exactly one flag is left set if the number is a valid index, and none if it is not.
void GaragePanel::SetCurrentCar(int carNumber) {
    for (int i = 0; i < RecordCount(); ++i)
        CurrentFlag(i) = i == carNumber;
    Wallet::RecordsChanged();
}

void GaragePanel::ShowSelectCar() {
    Count() = RecordCount();
    // A reference, so the correction below is written back to the subclass's own index: 5 with
    // three records becomes 2.
    int& n = Number();
    // The lists come from the scene and the records from the file: the
    // shown index stays inside both.
    if (!InRange(n)) n = RecordCount() > 0 ? std::clamp(n, 0, RecordCount() - 1) : 0;
    if (Button* left = LeftArrow()) left->interactable = n > 0;
    if (Button* right = RightArrow()) right->interactable = n < Count() - 1;
    // With no records both arrows are already disabled and nothing else can be drawn.
    if (!InRange(n)) return;
    SetCurrentCar(n);
    // All models go off before the chosen one comes on, so the previous one does not stay in view.
    TurnOffAll();
    if (n < static_cast<int>(CarList.size()) && CarList[static_cast<std::size_t>(n)])
        CarList[static_cast<std::size_t>(n)]->SetActive(true);
    if (MoneyText) MoneyText->text = std::to_string(PlayerData::Gold());
    const bool owned = IsBought(n);
    if (CostText) CostText->text = owned ? kOwned : std::to_string(PriceOf(n));
    if (CoinSpriteImage) CoinSpriteImage->SetEnabled(!owned);
    ShowFigures(n);
}

Button* GaragePanel::Child(const char* path) const {
    Transform* child = transform().Find(path);
    auto* button = child ? child->gameObject().GetComponent<Button>() : nullptr;
    if (!button) Log::Warning(std::string("garage: no button \"") + path + "\" on " + gameObject().name());
    return button;
}

void GaragePanel::Bind(Button* buy, Button* left, Button* right, Button* earn, Button* cheat) {
    if (earn) earn->AddListener(this, &GaragePanel::EarnButton);
    if (left) left->AddListener(this, [this] { ClickButtonArrow(false); });
    if (right) right->AddListener(this, [this] { ClickButtonArrow(true); });
    // The call is virtual, so the click reaches the subclass's own purchase.
    if (buy) buy->AddListener(this, [this] { ClickButtonBuy(); });
    if (cheat) {
        cheat->AddListener(this, &GaragePanel::ClickButtonCheat);
        cheat->gameObject().SetActive(Services::IsDevelopmentBuild());
    }
}

void GaragePanel::ClickButtonArrow(bool direction) {
    // The index may step outside the records here; ShowSelectCar corrects it before using it.
    Number() += direction ? 1 : -1;
    ShowSelectCar();
}

void GaragePanel::ClickButtonCheat() { Wallet::Earn(kCheatMoney); }

void GaragePanel::EarnButton() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowRewarded();
}

void GaragePanel::GiveReward() {
    Wallet::Earn(kAdvertReward);
    Wallet::Save();
    if (MoneyText) MoneyText->text = std::to_string(PlayerData::Gold());
}

void GaragePanel::TurnOffAll() {
    for (const Ref<GameObject>& model : CarList)
        if (model) model->SetActive(false);
}

// A list shorter than the records gives 0 for the missing entries, here and in KOf.
float GaragePanel::SpeedOf(int n) const {
    return n < static_cast<int>(SpeedList.size()) ? SpeedList[static_cast<std::size_t>(n)] : 0;
}

float GaragePanel::KOf(int n) const {
    return n < static_cast<int>(KList.size()) ? KList[static_cast<std::size_t>(n)] : 0;
}

// Called once a purchase has changed the records, so that the save includes it.
void GaragePanel::Bought() {
    Wallet::RecordsChanged();
    Wallet::Save();
    Wallet::PlayPurchaseSound();
}

} // namespace furrow
