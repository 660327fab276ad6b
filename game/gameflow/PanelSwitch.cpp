/*
 * Switches its own panel object on and off. Awake ties closeButton to Close, which hides the panel
 * before it lets the GameManager play again.
 */
#include "game/gameflow/PanelSwitch.h"

#include "game/gameflow/GameManager.h"

namespace furrow {

void PanelSwitch::Awake() {
    if (closeButton) closeButton->AddListener(this, &PanelSwitch::Close);
}

void PanelSwitch::Show() { gameObject().SetActive(true); }

void PanelSwitch::Hide() { gameObject().SetActive(false); }

void PanelSwitch::Close() {
    Hide();
    if (GameManager* manager = GameManager::instance; manager && resumeOnClose) manager->Play();
}

} // namespace furrow
