#include "game/vehicle/JCBController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void JCBController::Start() {
    GameObject* loader = gameObject().world().Find(kLoaderName);
    if (!jcbrAnimator) jcbrAnimator = loader ? loader->GetComponent<Animator>() : nullptr;
    if (!jcbrAnimator) Log::Warning(std::string("JCBController: no animator on \"") + kLoaderName + "\"");
    GameManager* manager = GameManager::instance;
    Transform* panel = manager ? manager->individualJCBGUI.get() : nullptr;
    Transform* found = panel ? panel->FindDeep(kButtonName) : nullptr;
    if (!jcbButton) jcbButton = found ? found->gameObject().GetComponent<Button>() : nullptr;
    if (jcbButton)
        jcbButton->AddListener(this, &JCBController::JcbButtonHandler);
    else
        Log::Warning(std::string("JCBController: no \"") + kButtonName + "\" on the front loader's panel");
}

bool JCBController::BucketMoving() const {
    if (!jcbrAnimator) return false;
    // As the bucket's states are set up: a state's length in seconds against
    // its normalised time. The clips last one second, so this is "not yet at
    // the end".
    const AnimatorStateInfo state = jcbrAnimator->GetCurrentAnimatorStateInfo(0);
    return state.length > state.normalizedTime;
}

bool JCBController::BucketUp() const { return jcbrAnimator && jcbrAnimator->GetBool(JCB_ANIM_STATE); }

void JCBController::JcbButtonHandler() {
    if (!jcbrAnimator || BucketMoving()) return;
    jcbrAnimator->SetBool(JCB_ANIM_STATE, !jcbrAnimator->GetBool(JCB_ANIM_STATE));
}

void JCBController::EnableButton() {
    if (jcbButton) jcbButton->interactable = true;
}

} // namespace furrow
