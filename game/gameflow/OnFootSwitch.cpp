/*
 * Swaps control between the driven vehicle and a walking character, both followed by the same
 * ChaseCamera. No mode flag is kept: the character's object being active is what counts as on
 * foot, so switching it on or off changes the answer of onFoot() at once. GetOut saves the camera
 * framing and the vehicle's controller, and PutPersonAway gives both back, whether the player gets
 * in through GetIn or a vehicle is chosen elsewhere and CarChanged arrives. The two must stay
 * paired, because PutPersonAway writes back whatever was saved last.
 */
#include "game/gameflow/OnFootSwitch.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/FirstPersonController.h"
#include "game/gameflow/FirstPersonControllerGUI.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/presentation/CameraViewManager.h"

#include <limits>

namespace furrow {

namespace {
GameManager* Manager() { return GameManager::instance.get(); }
} // namespace

void OnFootSwitch::Start() {
    SetLabel();
    if (GameManager* manager = Manager()) manager->CarChanged.Add(this, &OnFootSwitch::OnCarChanged);
}

void OnFootSwitch::OnDestroy() {
    if (GameManager* manager = Manager()) manager->CarChanged.Remove(this, &OnFootSwitch::OnCarChanged);
}

void OnFootSwitch::OnCarChanged() {
    FirstPersonController* person = Person();
    // A change of vehicle while driving has to stop here. PutPersonAway would otherwise write the
    // saved framing to the camera, and that is still 0 for distance and height before the first
    // GetOut.
    if (!person || !onFoot()) return;
    PutPersonAway(*person);
    ShowCarControls(true);
    // Drive() showed the new vehicle's panels; the camera follows it.
    if (auto* camera = gameObject().world().FindObjectOfType<ChaseCamera>(true))
        camera->target = Manager()->playerTransform;
    SetLabel();
}

void OnFootSwitch::Update() {
    // Not behind a panel that stopped the game.
    if (Input::GetKeyDown(Key::F) && Time::deltaTime() > 0) Switch();
}

FirstPersonController* OnFootSwitch::Person() const {
    GameManager* manager = Manager();
    if (!manager || !manager->playerPerson) return nullptr;
    return manager->playerPerson->gameObject().GetComponent<FirstPersonController>();
}

bool OnFootSwitch::onFoot() const {
    const FirstPersonController* person = Person();
    return person && person->gameObject().activeSelf();
}

void OnFootSwitch::Switch() {
    if (onFoot())
        GetIn();
    else
        GetOut();
}

void OnFootSwitch::GetOut() {
    GameManager* manager = Manager();
    FirstPersonController* person = Person();
    // GetOut can also be called directly, not just through Switch. A second call while on foot
    // would save the on-foot framing as the vehicle's, for example a distance of 4.5, and the
    // driving view would be lost.
    if (!manager || !person || !manager->playerTransform || onFoot()) {
        if (!person) Log::Warning("OnFootSwitch: no character on foot in the scene");
        return;
    }
    // Remembered because the manager may hold another vehicle's controller by the time
    // PutPersonAway releases this one.
    left_ = manager->playerVehicleController;
    if (left_) left_->canControl = false;
    ShowCarControls(false);
    const Transform& car = *manager->playerTransform;
    person->gameObject().SetActive(true);
    // Subtracting the right axis gives the left side. With the car at (10, 0, 5), its right along
    // x and a stepAside of 2.5, the character lands at (7.5, 0.5, 5). Only the heading is passed
    // on, so a car tilted on a slope does not tilt the character.
    person->PlaceAt(car.position() - car.right() * stepAside + Vector3{0, 0.5f, 0}, car.eulerAngles().y);
    // Comes before the framing is saved, so any change it makes to the chase camera is part of
    // what is restored later.
    if (auto* views = gameObject().world().FindObjectOfType<CameraViewManager>()) views->DefaultCamera();
    if (auto* camera = gameObject().world().FindObjectOfType<ChaseCamera>(true)) {
        carDistance_ = camera->distance;
        carHeight_ = camera->height;
        carLookHeight_ = camera->heightOffset;
        camera->target = &person->transform();
        camera->distance = cameraDistance;
        camera->height = cameraHeight;
        camera->heightOffset = cameraLookHeight;
        camera->Snap();
    }
    if (onFootGUI) onFootGUI->SetEnabled(true);
    SetLabel();
}

bool OnFootSwitch::GetIn() {
    GameManager* manager = Manager();
    FirstPersonController* person = Person();
    if (!manager || !person || !onFoot()) return false;
    CarView* car = NearestCar(person->transform());
    if (!car) {
        if (manager->popupInfo) manager->popupInfo->Show(kTooFar);
        return false;
    }
    // Must come before ChooseCar: with the character inactive, a CarChanged raised from there
    // finds onFoot() false and OnCarChanged returns without doing the work twice.
    PutPersonAway(*person);
    if (auto* camera = gameObject().world().FindObjectOfType<ChaseCamera>(true))
        camera->target = manager->playerTransform;
    if (car == manager->playerCar.get()) {
        ShowCarControls(true);
        // The same vehicle is not chosen anew, and ShowCarControls(true) does not undo the
        // TurnOffCarsGUI call made on getting out, so its own panels are asked for here.
        manager->SetActiveIndividualGUI();
        manager->SetOnIndividualGUI();
    } else {
        ShowCarControls(true);
        manager->ChooseCar(car->type);
    }
    SetLabel();
    return true;
}

void OnFootSwitch::PutPersonAway(FirstPersonController& person) {
    if (onFootGUI) onFootGUI->SetEnabled(false);
    person.gameObject().SetActive(false);
    if (auto* camera = gameObject().world().FindObjectOfType<ChaseCamera>(true)) {
        camera->distance = carDistance_;
        camera->height = carHeight_;
        camera->heightOffset = carLookHeight_;
        camera->Snap();
    }
    // The vehicle left behind takes the controls again when it is driven next.
    if (left_) left_->canControl = true;
    // Released once only; a later call has no old vehicle to hand control to.
    left_ = nullptr;
}

// Gives null when nothing is in reach. A vehicle at exactly enterDistance still counts, and of two
// equally near the earlier in the list wins.
CarView* OnFootSwitch::NearestCar(const Transform& person) const {
    CarView* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<CarView>& car : Manager()->cars) {
        // Only what stands on the farm: a mission shows its own vehicle alone.
        if (!car || !car->view || !car->view->activeInHierarchy()) continue;
        Vector3 d = car->transform().position() - person.position();
        // Height is left out of the distance: an offset of (3, 2, 4) measures 5, within the
        // default reach of 6.
        d.y = 0;
        const float distance = d.magnitude();
        if (distance <= enterDistance && distance < best) {
            best = distance;
            nearest = car;
        }
    }
    return nearest;
}

// Uses the manager unchecked, so callers must have made sure it exists. A Person() that is not
// null is enough proof.
void OnFootSwitch::ShowCarControls(bool shown) {
    GameManager* manager = Manager();
    for (GameObject* part :
         {manager->controlsCanvas.get(), manager->commonGUI.get(), manager->commonCarGUI.get()})
        if (part) part->SetActive(shown);
    if (!shown) manager->TurnOffCarsGUI();
}

void OnFootSwitch::SetLabel() {
    // Names what the button will do next, so it has to be called after the character has been
    // switched on or off.
    if (label) label->text = onFoot() ? "GET IN" : "GET OUT";
}

} // namespace furrow
