/*
 * Handles the panels' money through PlayerData's gold, with saving, sound and popup as separate
 * steps that callers put in order. Those three do nothing when their target object is absent.
 */
#include "game/economy/Wallet.h"

#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

namespace furrow {

// A negative price is refused, because subtracting it would add money. An exact match passes: 50
// gold covers a price of 50 and leaves 0.
bool Wallet::CanPay(int price) { return price >= 0 && PlayerData::Gold() >= price; }

bool Wallet::Pay(int price) {
    if (!CanPay(price)) return false;
    PlayerData::SetGold(PlayerData::Gold() - price);
    return true;
}

// Changes the balance only; the caller must follow with Save to keep it.
void Wallet::Earn(int amount) { PlayerData::SetGold(PlayerData::Gold() + amount); }

void Wallet::Save() {
    if (PlayerData* profile = PlayerData::instance) profile->SaveData();
}

// Only sets a flag, so it has to come before the Save meant to write the record.
void Wallet::RecordsChanged() {
    if (PlayerData* profile = PlayerData::instance) profile->recordsChanged = true;
}

void Wallet::PlayPurchaseSound() {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySound(kPurchaseSound);
}

void Wallet::Tell(const char* message) {
    if (GameManager* manager = GameManager::instance; manager && manager->popupInfo)
        manager->popupInfo->Show(message);
}

} // namespace furrow
