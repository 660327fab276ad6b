#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/PersistentCall.h"

#include <vector>

namespace furrow {

// The combine's grain tank filling as it cuts: after every cutsPerLoad cells
// cut on the scene's fields it runs its calls, wired in the scene to the
// fields controller (a load of grain, then the label and full check).
class GrainHopper : public Component {
public:
    int cutsPerLoad = 40;
    std::vector<PersistentCall> onLoad;

    int cuts() const { return cuts_; }

    template <class V> void Fields(V& v) {
        v("cutsPerLoad", cutsPerLoad);
        v("onLoad", onLoad);
    }
    template <class O> static void Operations(O& o) { o("cuts", &GrainHopper::cuts); }

    void Start() override;

private:
    void OnCellCut();
    int cuts_ = 0;
};

} // namespace furrow
