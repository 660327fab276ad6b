/*
 * Shows a message by activating a panel and writing to its first label, and hides it by
 * deactivating the panel.
 */
#include "game/gameflow/TextManager.h"

#include "engine/data/Log.h"
#include "engine/ui/Text.h"

namespace furrow {

Text* TextManager::FirstLabel() const {
    return textObject ? textObject->GetComponentInChildren<Text>(true) : nullptr;
}

void TextManager::Start() { textMessage = FirstLabel(); }

void TextManager::ShowText(const std::string& text) {
    if (text.empty() || !textObject) return;
    textObject->SetActive(true);
    // Looked up again: the panel's content may have changed since start.
    textMessage = FirstLabel();
    // Without a label the panel still stays active, and the text goes only as far as a warning.
    if (textMessage)
        textMessage->text = text;
    else
        Log::Warning("TextManager: " + textObject->name() + " has no text label");
}

void TextManager::HideText() {
    if (textObject) textObject->SetActive(false);
}

} // namespace furrow
