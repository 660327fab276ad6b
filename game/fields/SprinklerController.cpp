/*
 * Runs the sprayer from one button whose visibility follows the hitched implement. A press flips
 * the animator's bool at once, while the spray zone and the particles follow through delayed
 * routines. Those routines read the bool again when they wake, so a later switch decides what they
 * do.
 */
#include "game/fields/SprinklerController.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/fields/FieldsController.h"

namespace furrow {

bool SprinklerController::Active() const {
    return sprinklerAnimator && sprinklerAnimator->GetBool(SPRINKLE_ANIM_STATE);
}

void SprinklerController::Start() {
    if (FieldsController* controller = FieldsController::Current()) {
        controller->TrailerPluged.Add(this, &SprinklerController::ShowSwitch);
        controller->TrailerUnpluged.Add(this, &SprinklerController::ShowSwitch);
    }
    ShowSwitch();
}

void SprinklerController::ShowSwitch() {
    if (!sprinklerButton) return;
    const TraktorInstrument* sprayer =
        sprinklerInstrument ? sprinklerInstrument.get() : GetComponent<TraktorInstrument>();
    FieldsController* controller = FieldsController::Current();
    // Listeners run on both trailer events and read currentInstrument, so it must be up to date
    // before either event is raised.
    const bool hitched = sprayer && controller && controller->currentInstrument.get() == sprayer;
    sprinklerButton->gameObject().SetActive(hitched);
}

void SprinklerController::SwitchSprinkler() {
    if (sprinklerAnimator) sprinklerAnimator->SetBool(SPRINKLE_ANIM_STATE, !Active());
    // Runs for both directions: the zone also closes 8 seconds after switching off. When switched
    // on at 0 and unhitched at 4, the first routine wakes at 8, finds the sprayer off and keeps
    // the zone shut.
    StartRoutine(OpenZone());
    if (Active()) {
        ShowPicture(driveState);
        StartRoutine(StartSpray());
    } else {
        ShowPicture(workState);
        StopSprays();
    }
    if (Button* button = sprinklerButton) {
        // Blocks presses for 10 seconds, but UnplugSprinkler calls this method directly and is not
        // held back by the rest.
        button->interactable = false;
        Ref<Button> resting = button;
        Invoke(
            [resting] {
                if (resting) resting->interactable = true;
            },
            kButtonRest);
    }
}

void SprinklerController::UnplugSprinkler() {
    if (Active()) SwitchSprinkler();
}

Routine SprinklerController::OpenZone() {
    co_await WaitSeconds{kZoneDelay};
    if (triggerSprinkler) triggerSprinkler->SetEnabled(Active());
}

Routine SprinklerController::StartSpray() {
    co_await WaitSeconds{kSprayDelay};
    // The sprayer may have been unhitched during the 10 second wait; then the picture and the
    // sprays are put back to off.
    if (!Active()) {
        ShowPicture(workState);
        StopSprays();
        co_return;
    }
    for (ParticleSystem* spray : Sprays(false)) {
        spray->looping = true;
        spray->Play();
    }
}

void SprinklerController::ShowPicture(const std::string& sprite) {
    if (Button* button = sprinklerButton)
        if (auto* picture = button->GetComponent<Image>()) picture->sprite = sprite;
}

std::vector<ParticleSystem*> SprinklerController::Sprays(bool idleWithoutImplement) const {
    FieldsController* controller = FieldsController::Current();
    if (controller && controller->currentInstrument)
        return controller->currentInstrument->gameObject().GetComponentsInChildren<ParticleSystem>();
    // Stopping may come when no implement is current any more, so it falls back on the idle
    // sprayer by name; starting never does.
    GameObject* idle = idleWithoutImplement ? gameObject().world().Find(kIdleSprayer) : nullptr;
    return idle ? idle->GetComponentsInChildren<ParticleSystem>() : std::vector<ParticleSystem*>{};
}

void SprinklerController::StopSprays() {
    for (ParticleSystem* spray : Sprays(true))
        spray->Stop();
}

} // namespace furrow
