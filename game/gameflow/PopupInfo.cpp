#include "game/gameflow/PopupInfo.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace furrow {

void PopupInfo::Show(const std::string& text) {
    // A panel left on without its routine (its parent was switched off
    // mid-message) would otherwise swallow every later message.
    if (gameObject().activeSelf() && gameObject().world().routines().IsRunning(display_)) return;
    Display(text);
}

void PopupInfo::ShowTimeIndependent(const std::string& text) { Display(text); }

void PopupInfo::OnEnable() {
    // Back on with a message whose fade was cut off: let it run out again.
    if (!gameObject().world().routines().IsRunning(display_)) display_ = StartRoutine(Fade());
}

void PopupInfo::Display(const std::string& text) {
    gameObject().SetActive(true);
    StopRoutine(display_);
    if (label)
        label->text = text;
    else
        Log::Warning("PopupInfo: " + name() + " has no label for \"" + text + "\"");
    display_ = StartRoutine(Fade());
}

void PopupInfo::SetOpacity(float alpha) {
    if (label) label->color = Color{1, 1, 1, alpha};
}

Routine PopupInfo::Fade() {
    SetOpacity(1);
    float t = show_time;
    co_await NextFrame{};
    while (t > 0) {
        co_await NextFrame{};
        t -= Time::unscaledDeltaTime();
        SetOpacity(flash_time > 0 ? std::min(t / flash_time, 1.0f) : 1.0f);
    }
    gameObject().SetActive(false);
}

} // namespace furrow
