#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace furrow {

// The one-line message panel of the screen overlay: shows a text, fades it
// out over its last flash_time seconds and switches itself off. Runs on real
// time, so messages come and go while the game is paused.
class PopupInfo : public Component {
public:
    Ref<Text> label;
    float show_time = 2;  // seconds on screen, fade included
    float flash_time = 1; // the fade at the end

    template <class V> void Fields(V& v) {
        v("label", label);
        v("show_time", show_time);
        v("flash_time", flash_time);
    }
    template <class O> static void Operations(O& o) {
        o("Show", &PopupInfo::Show);
        o("ShowTimeIndependent", &PopupInfo::ShowTimeIndependent);
    }

    // Dropped while another message is on screen.
    void Show(const std::string& text);
    // Replaces a message on screen at once and restarts the timing.
    void ShowTimeIndependent(const std::string& text);

    void OnEnable() override;

private:
    void Display(const std::string& text);
    void SetOpacity(float alpha);
    Routine Fade();

    RoutineId display_;
};

} // namespace furrow
