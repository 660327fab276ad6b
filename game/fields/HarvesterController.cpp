#include "game/fields/HarvesterController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Image.h"
#include "game/fields/Harvester.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

namespace {

bool Flip(SwitchAnimation* animation) {
    if (!animation) return false;
    const bool on = !animation->GetBool(HarvesterController::ACTIVE_ANIM_STATE);
    animation->SetBool(HarvesterController::ACTIVE_ANIM_STATE, on);
    return on;
}

} // namespace

void HarvesterController::Start() {
    if (Harvester* combine = Harvester::instance) reelAnimator = combine->GetComponent<SwitchAnimation>();
    GameObject* header = gameObject().world().Find(kHeaderName);
    triggerReel = header ? header->GetComponent<Collider>() : nullptr;
    if (triggerReel)
        triggerReel->SetEnabled(false);
    else
        Log::Warning(std::string("HarvesterController: no collider on \"") + kHeaderName + "\"");
    GameManager* manager = GameManager::instance;
    Transform* panel = manager ? manager->individualHarvesterGUI.get() : nullptr;
    Transform* button = panel ? panel->FindDeep(kReelButtonName) : nullptr;
    setReelToWorkStateButton = button ? button->gameObject().GetComponent<Button>() : nullptr;
    if (setReelToWorkStateButton)
        setReelToWorkStateButton->AddListener(this, &HarvesterController::SetReelToWorkState);
    else
        Log::Warning(std::string("HarvesterController: no \"") + kReelButtonName +
                     "\" on the harvester panel");
    // The panel lives in the screen's template, which cannot name the combine.
    if (!fillTubeButton) {
        Transform* tube = panel ? panel->FindDeep(kTubeButtonName) : nullptr;
        fillTubeButton = tube ? tube->gameObject().GetComponent<Button>() : nullptr;
    }
    if (fillTubeButton)
        fillTubeButton->AddListener(this, &HarvesterController::SetFillTube);
    else
        Log::Warning(std::string("HarvesterController: no \"") + kTubeButtonName +
                     "\" on the harvester panel");
}

void HarvesterController::SetReelToWorkState() {
    const bool on = Flip(reelAnimator);
    if (triggerReel) triggerReel->SetEnabled(on);
    if (Button* button = setReelToWorkStateButton)
        if (auto* picture = button->GetComponent<Image>()) picture->sprite = on ? driveState : workState;
}

void HarvesterController::SetFillTube() {
    const bool on = Flip(fillTubeAnimation);
    if (triggerFillContainer) triggerFillContainer->SetEnabled(on);
}

} // namespace furrow
