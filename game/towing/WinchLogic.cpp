/*
 * Hooks a cable to a touched point and pulls the driven vehicle towards it. Once CanAttach has
 * armed it, Update turns a touch into a ray and AttachAt stores the hook point. The pull button's
 * callbacks only set updateDrag_; FixedUpdate reads it, sets the body's velocity and lets go when
 * the distance is out of range. StopDragging clears the three state flags and is the shared way
 * back to rest, also when the driven vehicle changes.
 */
#include "game/towing/WinchLogic.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/gameflow/GameManager.h"
#include "game/presentation/AudioManager.h"

namespace furrow {

void WinchLogic::Start() {
    FindWinch();
    if (GameManager* manager = GameManager::instance) {
        manager->CarChanged.Add(this, &WinchLogic::OnCarChanged);
        subscribed_ = true;
    }
    if (dragButton) {
        dragButton->pointerEntered.AddCallback(this, [this] { updateDrag_ = true; });
        dragButton->pointerExited.AddCallback(this, [this] { updateDrag_ = false; });
    }
    DrawCable();
}

void WinchLogic::OnDestroy() {
    if (subscribed_ && GameManager::instance)
        GameManager::instance->CarChanged.Remove(this, &WinchLogic::OnCarChanged);
    // The callbacks capture this object, so the button must not keep them after it is gone.
    if (dragButton) {
        dragButton->pointerEntered.RemoveAll(this);
        dragButton->pointerExited.RemoveAll(this);
    }
}

// The cable stays with the vehicle it was hooked from.
void WinchLogic::OnCarChanged() {
    // Let go before the switch, or the old hook point would pull the new vehicle.
    StopDragging();
    FindWinch();
}

void WinchLogic::FindWinch() {
    GameManager* manager = GameManager::instance;
    Transform* vehicle = manager ? manager->playerTransform.get() : nullptr;
    winchPoint_ = vehicle ? vehicle->Find(kWinchPoint) : nullptr;
    body_ = vehicle ? vehicle->gameObject().GetComponent<Rigidbody>() : nullptr;
    dragForce = body_ ? body_->mass() * 12 : 0;
    // The cable hangs from the winch point.
    cable = winchPoint_ ? winchPoint_->gameObject().GetComponent<LineRenderer>() : nullptr;
}

void WinchLogic::Update() {
    if (canAttach_ && winchPoint_) {
        Camera* camera = Camera::main();
        EventSystem* events = EventSystem::current();
        for (const Touch& touch : Input::touches()) {
            // A finger on the interface is skipped, so pressing a button does not hook the cable
            // to the world behind it.
            if (!camera || (events && events->IsPointerOverGameObject(touch.fingerId))) continue;
            const Ray ray = camera->ScreenPointToRay(touch.position);
            if (auto hit = Physics::Raycast(ray.origin, ray.direction, kReach, inputMask)) {
                AttachAt(hit->point);
                break;
            }
        }
    }
    DrawCable();
}

// For a hit at height 4, ground at height 2 puts the hook at 2; with no ground within 3 metres it
// goes to 1.5.
void WinchLogic::AttachAt(Vector3 hit) {
    // Hooked low, on the ground under the point or a little below a point in the air.
    if (auto ground = Physics::Raycast(hit, Vector3::down(), kGroundSearch, groundMask))
        hitPoint_ = ground->point;
    else
        hitPoint_ = hit + Vector3::down() * kNoGroundDrop;
    attached_ = true;
    // One arming gives one hook.
    canAttach_ = false;
}

void WinchLogic::FixedUpdate() {
    if (!winchPoint_ || !body_) return;
    const float distance = Vector3::Distance(winchPoint_->position(), hitPoint_);
    const bool pulling = updateDrag_ && attached_ && distance <= kReach && distance >= kClosest;
    // With the button held, both ends of the range let go. Without it only the far end does, so a
    // vehicle may stand closer than 3 metres and stay hooked.
    if (updateDrag_ && attached_ && !pulling) {
        Release();
    } else if (pulling) {
        // The velocity is overwritten on each physics step, so the pull speed does not depend on
        // the vehicle's mass.
        body_->SetVelocity((hitPoint_ - winchPoint_->position()).normalized() * kPullSpeed);
    } else if (attached_ && distance > kReach) {
        Release();
    }
    Hum(pulling && attached_);
}

// The winch's hydraulics run while it pulls, one looping clip, not a sound a step.
void WinchLogic::Hum(bool pulling) {
    if (pulling == humming_) return;
    humming_ = pulling;
    AudioManager* audio = AudioManager::Catalogue();
    if (!audio) return;
    if (pulling)
        audio->PlaySoundClip("hydraulic", true);
    else
        audio->StopSoundClip();
}

void WinchLogic::Release() {
    StopDragging();
    // Runs the stop button's listeners, so what is bound to it also follows a release the player
    // did not ask for.
    if (stopButton) stopButton->Invoke();
}

void WinchLogic::StopDragging() { attached_ = updateDrag_ = canAttach_ = false; }

void WinchLogic::DrawCable() {
    if (!cable || !winchPoint_) return;
    const Vector3 from = winchPoint_->position();
    cable->SetPositionCount(2);
    cable->SetPosition(0, from);
    // Unhooked, both ends share one point and the cable has no length.
    cable->SetPosition(1, attached_ ? hitPoint_ : from);
    cable->startWidth = cable->endWidth = kCableWidth;
}

} // namespace furrow
