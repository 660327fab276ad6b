/*
 * Runs the hitch across button presses and frame updates. A press sets towSwitch on the vehicle
 * and opens a one-second window; if Update then sees both tips on the same car and the cool-down
 * is over, it calls Couple, which adds a joint to carHand and sets towCoupled. A press while
 * coupled only clears towSwitch, and the next Update calls Release. Both flags live on the
 * VehicleController, so clearing either one there ends the tow. Collisions are handled apart from
 * this, with their own pause timer.
 */
#include "game/towing/TowController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/Timer.h"
#include "game/presentation/PlayerAnimSounds.h"
#include "game/towing/CarEvacuation.h"
#include "game/towing/Tow.h"

#include <algorithm>
#include <array>

namespace furrow {

namespace {

using M = ConfigurableJointMotion;

// What differs from one kind of car to the next. anchor counts only with setAnchor; otherwise the
// joint keeps the one Couple took from hitchAnchor.
struct JointRowSettings {
    std::string_view name;
    Vector3 connectedAnchor;
    bool setAnchor;
    Vector3 anchor;
    bool limitAngularY;
    float angularX; // degrees either way
};

// Angular Z is limited to 5 degrees in every row, angular Y to 30 where limited.
constexpr std::array<JointRowSettings, 6> kRows{{
    {"FuelTruckKamaz", TowController::KAMAZOFFSET, false, {}, true, 60},
    {"LoggingTruck", {0, 0, 8.96f}, true, {0, -1.99f, 0}, false, 60},
    {"HarvesterTo", {0, 2.34f, 8.2f}, false, {}, false, 60},
    {"UAZ", {0, 2.34f, 6.6f}, false, {}, true, 60},
    {"KRAZ", {0, 1, 7}, false, {}, true, 60},
    {"TowKirovets", {0, 2.9f, 9}, false, {}, true, 70},
}};
constexpr float kAngularZLimit = 5;
constexpr float kAngularYLimit = 30;

SoftJointLimit Limit(float degrees) { return {degrees, 0, 0}; }

} // namespace

// Table order decides between several matches, not the place in the name. The search is
// case-sensitive and accepts extra text, so "KRAZ_2" gives row 4.
int TowController::JointRow(std::string_view objectName) {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (objectName.find(kRows[i].name) != std::string_view::npos) return static_cast<int>(i);
    return -1;
}

// The general setup comes first and stands alone for a body without a row: position locked,
// rotation free, connected anchor at standartOffset. A matching row then overrides parts of it, so
// the two steps cannot be swapped.
void TowController::SetUpJoint(ConfigurableJoint& joint, Rigidbody& body, Vector3 standartOffset) {
    joint.xMotion = joint.yMotion = joint.zMotion = M::Locked;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = M::Free;
    joint.axis = {1, 0, 0};
    joint.secondaryAxis = {0, 1, 0};
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor(standartOffset);
    const std::string& name = body.gameObject().name();
    if (int row = JointRow(name); row >= 0) {
        const JointRowSettings& r = kRows[static_cast<std::size_t>(row)];
        joint.SetConnectedAnchor(r.connectedAnchor);
        if (r.setAnchor) joint.SetAnchor(r.anchor);
        joint.yMotion = M::Limited;
        joint.angularXMotion = M::Limited;
        joint.angularZMotion = M::Limited;
        // A row with angularX 60 lets the car pitch from -60 to 60 degrees.
        joint.lowAngularXLimit = Limit(-r.angularX);
        joint.highAngularXLimit = Limit(r.angularX);
        joint.angularZLimit = Limit(kAngularZLimit);
        // LoggingTruck and HarvesterTo skip this and keep the free angular Y set above.
        if (r.limitAngularY) {
            joint.angularYMotion = M::Limited;
            joint.angularYLimit = Limit(kAngularYLimit);
        }
        joint.yDrive = {50, 5, 0};
        joint.linearLimit = Limit(0);
        joint.enablePreprocessing = false;
    }
    Log::Info(name);
    // The car is joined only once anchors and limits are in place. It must then stop being
    // kinematic, as a joint cannot move a kinematic body.
    joint.SetConnectedBody(&body);
    body.SetIsKinematic(false);
}

void TowController::Start() {
    // Both timers start full, so the first knock and the first coupling wait only for an Update to
    // lift them past the strict comparisons.
    damageTimer = kKnockPause;
    cullDownTimer = kCoolDown;
    if (attachCar) {
        attachCarText = attachCar->GetComponentInChildren<Text>(true);
        attachCar->AddListener(this, &TowController::ClickedAttach);
    }
    vehicle_ = GetComponent<VehicleController>();
    if (!vehicle_) Log::Error("TowController: no vehicle controller on the tow truck");
    if (GameManager* manager = GameManager::instance) {
        manager->CarChanged.Add(this, &TowController::ShowPanel);
        subscribed_ = true;
    }
    // The event reports later changes only, so the present car is checked once here.
    ShowPanel();
}

void TowController::OnDestroy() {
    if (subscribed_ && GameManager::instance)
        GameManager::instance->CarChanged.Remove(this, &TowController::ShowPanel);
}

// The hitch's controls are on screen while this truck is driven.
void TowController::ShowPanel() {
    if (!towObject) return;
    GameManager* manager = GameManager::instance;
    towObject->SetActive(manager && manager->playerCar && &manager->playerCar->gameObject() == &gameObject());
}

// Neither branch touches the joint; Update acts on the flags in a later step.
void TowController::ClickedAttach() {
    if (Coupled()) {
        if (vehicle_) vehicle_->towSwitch = false;
        return;
    }
    if (vehicle_) vehicle_->towSwitch = true;
    canAttach = true;
    StartRoutine(CloseAttachWindow());
}

Routine TowController::CloseAttachWindow() {
    co_await WaitSeconds{kAttachWindow};
    // A press that met no car runs out, so a car touched later is not taken without a new press.
    canAttach = false;
}

bool TowController::Coupled() const { return vehicle_ && vehicle_->towCoupled; }

// Each anchor is local to its own body, so both are turned into world points before they are
// compared. The joint should hold them together, which makes a growing distance a sign of strain.
float TowController::HitchSeparation() const {
    Rigidbody* body = joint1 ? joint1->connectedBody() : nullptr;
    if (!body || !carHand) return 0;
    const Vector3 hitch = carHand->transform().TransformPoint(joint1->anchor());
    const Vector3 eye = body->transform().TransformPoint(joint1->connectedAnchor());
    return Vector3::Distance(hitch, eye);
}

void TowController::Update() {
    const float dt = Time::deltaTime();
    damageTimer += dt;
    cullDownTimer += dt;
    if (!vehicle_) return;
    VehicleController& vehicle = *vehicle_;
    if (joint1) {
        // A car switched off (put away with its task) is lost to the hitch too.
        Rigidbody* body = joint1->connectedBody();
        const bool lost = !body || !body->gameObject().activeInHierarchy() || joint1->broken();
        // One of these is enough: the switch is off, the car or joint is gone, or the vehicle no
        // longer counts as coupled.
        if (!vehicle.towSwitch || lost || !vehicle.towCoupled) {
            Release();
            return;
        }
    }
    GameObject* left = towTipLeft ? towTipLeft->carToEvacuate.get() : nullptr;
    GameObject* right = towTipRight ? towTipRight->carToEvacuate.get() : nullptr;
    const bool holding = joint1 && joint1->connectedBody();
    // One tip alone, or the tips on two different cars, is not enough to couple. The button then
    // works only as DETACH, while something is coupled.
    if (!left || left != right || holding) {
        if (attachCar) attachCar->interactable = vehicle.towCoupled;
        if (attachCarText) attachCarText->text = vehicle.towCoupled ? DETACH : ATTACH;
        return;
    }
    if (attachCar) attachCar->interactable = true;
    if (attachCarText) attachCarText->text = ATTACH;
    if (cullDownTimer > kCoolDown && canAttach) {
        // Used up before the attempt, so a car that Couple refuses is tried once per press and not
        // on every frame.
        canAttach = false;
        Couple(*left);
    }
}

// Relies on Update having checked vehicle_. The body and carHand are tested before anything
// changes, so a refusal leaves no half-made tow.
void TowController::Couple(GameObject& carObject) {
    auto* body = carObject.GetComponent<Rigidbody>();
    if (!body || !carHand) {
        Log::Error("TowController: the car \"" + carObject.name() + "\" has no rigid body, or no hitch");
        return;
    }
    // Without this flag the next Update would find a joint on an uncoupled vehicle and release it.
    vehicle_->towCoupled = true;
    if (!joint1) {
        joint1 = &carHand->AddComponent<ConfigurableJoint>();
        joint1->SetAnchor(hitchAnchor);
    }
    SetUpJoint(*joint1, *body, standartOffset);
    car = carObject.GetComponent<CarEvacuation>();
    // A car without a CarEvacuation component is still towed; it just gets no state change.
    if (car) car->ChangeState(EvacuationState::Coupled);
    PlayHitchSound();
}

// The hitch's hydraulics, heard as it takes a car and lets one go.
void TowController::PlayHitchSound() {
    if (auto* sounds = gameObject().world().FindObjectOfType<PlayerAnimSounds>()) sounds->PlayTowSound();
}

void TowController::Release() {
    if (car) car->ChangeState(EvacuationState::Decoupled);
    car = nullptr;
    if (joint1) {
        // Out of the world at once: a joint without its car would hold the truck in place.
        joint1->SetEnabled(false);
        gameObject().world().Destroy(joint1.get());
    }
    joint1 = nullptr;
    // Restarts the cool-down: a press in the next 3 seconds does not couple.
    cullDownTimer = 0;
    if (vehicle_) vehicle_->towCoupled = false;
    PlayHitchSound();
}

void TowController::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount() < 1) return;
    if (collision.relativeVelocity.magnitude() < kHardKnock || damageTimer <= kKnockPause) return;
    // Cleared before the timer is looked at, so a hard knock starts the pause even when no level
    // timer runs.
    damageTimer = 0;
    if (!timer || !timer->timerActive) return;
    // With 20 seconds left the result is 0, not -10.
    timer->residualTime = std::max(0.0f, timer->residualTime - kKnockCost);
    if (GameManager* manager = GameManager::instance) manager->Popup("-30 sec");
}

} // namespace furrow
