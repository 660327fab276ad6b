#pragma once
#include "engine/core/Component.h"

namespace furrow {

// The covered pig trailer; it carries up to pigsMax pigs between the
// paddock and the dealer.
class PigsPricep : public Component {
public:
    static constexpr int kPaddockKeeps = 2; // loading leaves these to breed

    bool full = false; // pigsMax pigs on board
    int pigsMax = 4;

    int PigsCount() const { return _pigsCount; }
    // The pig trailer's panel shows the share of pigsMax on board.
    void SetPigsCount(int value);

    // Every pig on board goes into the scene's paddock.
    void UnloadPigs();
    // Pigs the paddock can spare come on board, up to pigsMax.
    void UploadPigs();

    template <class V> void Fields(V& v) {
        v("full", full);
        v("pigsMax", pigsMax);
        v("_pigsCount", _pigsCount);
    }
    template <class O> static void Operations(O& o) {
        o("PigsCount", &PigsPricep::PigsCount);
        o("SetPigsCount", &PigsPricep::SetPigsCount);
        o("UnloadPigs", &PigsPricep::UnloadPigs);
        o("UploadPigs", &PigsPricep::UploadPigs);
    }

private:
    int _pigsCount = 0;
};

} // namespace furrow
