/*
 * Gives the shop panels their common life cycle. Opening a panel binds its buttons, subscribes it
 * to the reward and gold events and refreshes its texts; closing it drops the subscriptions. A buy
 * click goes through OnBuy to the derived class's Buy, which calls Home and Bought as it needs.
 */
#include "game/economy/ShopPanel.h"

#include "game/ads/TarvAdsManager.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/GameManager.h"
#include "game/profile/PlayerData.h"

#include <string>

namespace furrow {

void ShopPanel::OnEnable() {
    // The home and buy listeners stay attached while the panel is hidden, so they are added at the
    // first opening only.
    if (!bound_) {
        bound_ = true;
        if (homeButton) homeButton->AddListener(this, &ShopPanel::Home);
        if (Button* buy = BuyButton()) buy->AddListener(this, &ShopPanel::OnBuy);
    }
    // Undoes the disabling that a purchase may have left from the last visit.
    if (Button* buy = BuyButton()) buy->interactable = true;
    if (earnButton) {
        earnButton->RemoveAllListeners();
        earnButton->AddListener(this, &ShopPanel::EarnButton);
    }
    TarvAdsManager::IncentivizedComplited.Add(this, &ShopPanel::GiveReward);
    PlayerData::GoldChanged.Add(this, &ShopPanel::ChangeMoneyText);
    // Gold may have changed while the panel was closed and not subscribed, so the texts are
    // refreshed at once.
    ChangeMoneyText();
}

// Mirrors the subscriptions made in OnEnable. If they stayed, a closed panel would go on adding
// its reward for adverts shown from elsewhere.
void ShopPanel::OnDisable() {
    PlayerData::GoldChanged.Remove(this, &ShopPanel::ChangeMoneyText);
    TarvAdsManager::IncentivizedComplited.Remove(this, &ShopPanel::GiveReward);
}

// Polled here because an advert can become available or run out while the panel is open.
void ShopPanel::Update() {
    if (earnButton) earnButton->interactable = TarvAdsManager::IsAvailableRewarded();
}

void ShopPanel::ChangeMoneyText() {
    if (moneyText) moneyText->text = std::to_string(PlayerData::Gold());
    if (Text* price = PriceText()) price->text = std::to_string(OwnPrice());
}

void ShopPanel::EarnButton() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowRewarded();
}

void ShopPanel::GiveReward() {
    Wallet::Earn(kAdvertReward);
    // Money paid for an advert is kept like money paid for a purchase.
    Wallet::Save();
    if (moneyText) moneyText->text = std::to_string(PlayerData::Gold());
}

void ShopPanel::Home() {
    gameObject().SetActive(false);
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // Without the controls the player could not drive away.
    if (manager->controlsCanvas) manager->controlsCanvas->SetActive(true);
    manager->Play();
}

// Static and independent of the panel's state, so it can also run after Home has hidden the panel.
void ShopPanel::Bought() {
    Wallet::Save();
    Wallet::PlayPurchaseSound();
}

// The flag covers just the time Buy is running, so it stops a nested click but not a later one.
// Direct calls to BuyFeed or BuyWater do not pass through it.
void ShopPanel::OnBuy() {
    if (buying_) return;
    buying_ = true;
    Buy();
    buying_ = false;
}

} // namespace furrow
