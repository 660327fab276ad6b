/*
 * Runs the combine's reel and unloading tube from two panel buttons. Start finds the reel's
 * animator, header collider and buttons, and hooks up the presses. Each press flips a bool in the
 * part's animator, and the matching collider follows the new value.
 */
#include "game/fields/HarvesterController.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/ui/Image.h"
#include "game/fields/Harvester.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

namespace {

// The animator holds the only copy of the on state, so there is no second flag to keep in step.
// Without an animator the answer is false, and the caller then disables its collider.
bool Flip(Animator* animation) {
    if (!animation) return false;
    const bool on = !animation->GetBool(HarvesterController::ACTIVE_ANIM_STATE);
    animation->SetBool(HarvesterController::ACTIVE_ANIM_STATE, on);
    return on;
}

// A switch of the harvester panel by name; the panel lives in the screen's
// template, which cannot name the combine.
Button* PanelButton(Transform* panel, const char* name) {
    Transform* found = panel ? panel->FindDeep(name) : nullptr;
    Button* button = found ? found->gameObject().GetComponent<Button>() : nullptr;
    if (!button) Log::Warning(std::string("HarvesterController: no \"") + name + "\" on the harvester panel");
    return button;
}

} // namespace

void HarvesterController::Start() {
    if (Harvester* combine = Harvester::instance) reelAnimator = combine->GetComponent<Animator>();
    GameObject* header = gameObject().world().Find(kHeaderName);
    triggerReel = header ? header->GetComponent<Collider>() : nullptr;
    // The header must not cut before the first press, so its collider starts disabled whatever the
    // scene says.
    if (triggerReel)
        triggerReel->SetEnabled(false);
    else
        Log::Warning(std::string("HarvesterController: no collider on \"") + kHeaderName + "\"");
    GameManager* manager = GameManager::instance;
    Transform* panel = manager ? manager->individualHarvesterGUI.get() : nullptr;
    setReelToWorkStateButton = PanelButton(panel, kReelButtonName);
    if (setReelToWorkStateButton)
        setReelToWorkStateButton->AddListener(this, &HarvesterController::SetReelToWorkState);
    // A tube button set in the scene wins over the panel's, while the reel button is always looked
    // up by name.
    if (!fillTubeButton) fillTubeButton = PanelButton(panel, kTubeButtonName);
    if (fillTubeButton) fillTubeButton->AddListener(this, &HarvesterController::SetFillTube);
}

void HarvesterController::SetReelToWorkState() {
    const bool on = Flip(reelAnimator);
    if (triggerReel) triggerReel->SetEnabled(on);
    // The picture shows the state just entered: driveState after switching on, workState after
    // switching off.
    if (Button* button = setReelToWorkStateButton)
        if (auto* picture = button->GetComponent<Image>()) picture->sprite = on ? driveState : workState;
}

void HarvesterController::SetFillTube() {
    const bool on = Flip(fillTubeAnimation);
    if (triggerFillContainer) triggerFillContainer->SetEnabled(on);
}

} // namespace furrow
