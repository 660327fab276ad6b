#include "game/gameflow/RescueLogic.h"

#include "game/profile/PlayerData.h"

namespace furrow {

void RescueLogic::OnEnable() {
    // Strictly above: a rescue never leaves the player with nothing.
    if (callButton) callButton->interactable = PlayerData::Gold() > kRescuePrice;
}

void RescueLogic::PayForRescue() { PlayerData::SetGold(PlayerData::Gold() - kRescuePrice); }

} // namespace furrow
