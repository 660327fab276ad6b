#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace furrow {

// The front loader's bucket: its raise/lower button on the loader's panel
// and the animator that moves the arms.
class JCBController : public Component {
public:
    static constexpr const char* JCB_ANIM_STATE = "up";
    static constexpr const char* kButtonName = "JCBButton";
    static constexpr const char* kLoaderName = "PlayerJCB";

    Ref<Button> jcbButton;
    Ref<Animator> jcbrAnimator;

    // Flips the bucket, unless it is still on its way.
    void JcbButtonHandler();
    // For the bucket clips' end events.
    void EnableButton();
    bool BucketUp() const;
    // The bucket's current state has not yet played its length.
    bool BucketMoving() const;

    template <class V> void Fields(V& v) {
        v("jcbButton", jcbButton);
        v("jcbrAnimator", jcbrAnimator);
    }
    template <class O> static void Operations(O& o) {
        o("JcbButtonHandler", &JCBController::JcbButtonHandler);
        o("EnableButton", &JCBController::EnableButton);
        o("BucketUp", &JCBController::BucketUp);
    }

    void Start() override;
};

} // namespace furrow
