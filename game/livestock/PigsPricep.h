#pragma once
#include "engine/core/Component.h"

namespace furrow {

// The covered pig trailer; it carries up to pigsMax pigs.
class PigsPricep : public Component {
public:
    bool full = false; // pigsMax pigs on board
    int pigsMax = 4;

    int PigsCount() const { return _pigsCount; }
    void SetPigsCount(int value);

    template <class V> void Fields(V& v) {
        v("full", full);
        v("pigsMax", pigsMax);
        v("_pigsCount", _pigsCount);
    }

private:
    int _pigsCount = 0;
};

} // namespace furrow
