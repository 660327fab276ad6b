#pragma once
#include "game/missions/TutorialElementPosition.h"
#include "game/missions/TutorialWindowPosition.h"

#include <string>

namespace furrow {

// One laid-out tutorial message: its text, whether the background shows,
// the pointer arrow at the element it explains and the window's own place.
struct TutorialMessage {
    std::string message;
    bool backgroundImage = true;
    bool enableArrow = false;
    TutorialElementPosition arrowPos;
    bool customWindowPos = false;
    TutorialWindowPosition windowPosition;

    template <class V> void Fields(V& v) {
        v("message", message);
        v("backgroundImage", backgroundImage);
        v("enableArrow", enableArrow);
        v("arrowPos", arrowPos);
        v("customWindowPos", customWindowPos);
        v("windowPosition", windowPosition);
    }
};

} // namespace furrow
