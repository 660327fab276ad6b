#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

#include <string>

namespace furrow {

// The combine's two switches: the reel, whose header cuts only while it
// works, and the unloading tube, whose volume pours only while it is out.
class HarvesterController : public Component {
public:
    static constexpr const char* ACTIVE_ANIM_STATE = "Active";
    static constexpr const char* kHeaderName = "HarvesterInstrument";
    static constexpr const char* kReelButtonName = "ReelToWorkStateButton";
    static constexpr const char* kTubeButtonName = "FillTubeButton";

    std::string workState;  // reel button picture while idle
    std::string driveState; // and while working
    Ref<Button> fillTubeButton;
    Ref<Animator> fillTubeAnimation;
    Ref<Collider> triggerFillContainer;
    Ref<Button> setReelToWorkStateButton;
    Ref<Animator> reelAnimator;
    Ref<Collider> triggerReel;

    void SetReelToWorkState();
    void SetFillTube();

    template <class V> void Fields(V& v) {
        v("workState", workState);
        v("driveState", driveState);
        v("fillTubeButton", fillTubeButton);
        v("fillTubeAnimation", fillTubeAnimation);
        v("triggerFillContainer", triggerFillContainer);
        v("setReelToWorkStateButton", setReelToWorkStateButton);
        v("reelAnimator", reelAnimator);
        v("triggerReel", triggerReel);
    }
    template <class O> static void Operations(O& o) {
        o("SetReelToWorkState", &HarvesterController::SetReelToWorkState);
        o("SetFillTube", &HarvesterController::SetFillTube);
    }

    void Start() override;
};

} // namespace furrow
