#pragma once
#include "game/missions/TutorialElementPosition.h"

namespace furrow {

// The tutorial window's place and its size.
struct TutorialWindowPosition : TutorialElementPosition {
    float width = 0;
    float height = 0;

    template <class V> void Fields(V& v) {
        TutorialElementPosition::Fields(v);
        v("width", width);
        v("height", height);
    }
};

} // namespace furrow
