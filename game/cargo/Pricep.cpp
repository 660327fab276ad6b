/*
 * Loads and empties the trailer's feed package. A change of count to 0 or 1 goes through ShowLoad,
 * which keeps the flag, the label and the visible package in step.
 */
#include "game/cargo/Pricep.h"

#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void Pricep::SetFeedCount(int value) {
    _feedPackage = value;
    if (value == 0) ShowLoad("0%", false);
    if (value == 1) ShowLoad("100%", true);
}

void Pricep::ShowLoad(const char* label, bool loaded) {
    // Set first, so the flag changes even without a manager or label.
    full = loaded;
    if (GameManager* manager = GameManager::instance; manager && manager->containerPricepText)
        manager->containerPricepText->text = label;
    // A package restored from the save is on board as well as counted.
    if (GameObject* package = feedPackage) package->SetActive(loaded);
}

void Pricep::UnloadPackage() {
    if (FeedCount() <= 0) return;
    SetFeedCount(FeedCount() - 1);
    if (GameObject* package = feedPackage) package->SetActive(false);
    full = false;
}

} // namespace furrow
