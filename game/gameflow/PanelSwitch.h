#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace furrow {

// Opens and closes the panel it sits on, for controls wired in the scene:
// the pause menu, and a window's own close button (closeButton), found
// inside a panel made from a template where no call can be wired.
class PanelSwitch : public Component {
public:
    Ref<Button> closeButton;
    // Closing also lets the game clock run again: the panel paused the game.
    bool resumeOnClose = false;

    template <class V> void Fields(V& v) {
        v("closeButton", closeButton);
        v("resumeOnClose", resumeOnClose);
    }
    template <class O> static void Operations(O& o) {
        o("Show", &PanelSwitch::Show);
        o("Hide", &PanelSwitch::Hide);
        o("Close", &PanelSwitch::Close);
    }

    void Show();
    void Hide();
    // Hides the panel and, with resumeOnClose, plays.
    void Close();

    void Awake() override;
};

} // namespace furrow
