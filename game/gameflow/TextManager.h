#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace furrow {

// The larger text panel of mission and task descriptions.
class TextManager : public Component {
public:
    Ref<GameObject> textObject;
    Ref<Text> textMessage; // the panel's first label, found at start

    template <class V> void Fields(V& v) {
        v("textObject", textObject);
        v("textMessage", textMessage);
    }
    template <class O> static void Operations(O& o) {
        o("ShowText", &TextManager::ShowText);
        o("HideText", &TextManager::HideText);
    }

    // An empty text leaves the panel as it is.
    void ShowText(const std::string& text);
    // The panel's close control; the game's clock is the caller's to restart.
    void HideText();

    void Start() override;

private:
    Text* FirstLabel() const;
};

} // namespace furrow
