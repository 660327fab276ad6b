/*
 * Hands pointer events on to a child joystick that stays hidden until a drag begins on foot.
 * OnBeginDrag places, presses and shows it; OnDrag passes moves on only after that, and
 * OnPointerUp releases and hides it.
 */
#include "game/presentation/JoystickDraw.h"

#include "engine/data/Log.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void JoystickDraw::Awake() {
    joystick_ = GetComponentInChildren<Joystick>(true);
    if (joystick_) {
        joystickTransform_ = joystick_->GetComponent<RectTransform>();
        joystickImage_ = joystick_->GetComponent<Image>();
    } else {
        Log::Warning("JoystickDraw: " + name() + " has no joystick among its children");
    }
    if (Transform* back = transform().Find("Back")) backImage_ = back->gameObject().GetComponent<Image>();
    Show(false);
}

// False too when there is no manager or no person, so no drag can start then.
bool JoystickDraw::OnFoot() const {
    GameManager* manager = GameManager::instance.get();
    return manager && manager->playerPerson && manager->playerPerson->gameObject().activeInHierarchy();
}

void JoystickDraw::Show(bool shown) {
    if (joystickImage_) joystickImage_->SetEnabled(shown);
    if (backImage_) backImage_->SetEnabled(shown);
}

// The pad takes the press so that the drag comes here, not to what is under it.
void JoystickDraw::OnPointerDown(const PointerEventData&) {}

void JoystickDraw::OnBeginDrag(const PointerEventData& e) {
    if (!joystick_ || !joystickTransform_ || !OnFoot()) return;
    joystickTransform_->SetScreenPosition(e.pressPosition);
    if (backImage_)
        if (auto* back = backImage_->GetComponent<RectTransform>()) back->SetScreenPosition(e.pressPosition);
    joystick_->Recentre();
    // The stick is pressed where it was just placed, as e.position may already have moved on.
    PointerEventData press = e;
    press.position = e.pressPosition;
    joystick_->OnPointerDown(press);
    Show(true);
    dragging_ = true;
}

void JoystickDraw::OnDrag(const PointerEventData& e) {
    if (dragging_ && joystick_) joystick_->OnDrag(e);
}

void JoystickDraw::OnPointerUp(const PointerEventData& e) {
    // Passed on whether or not a drag began; clearing dragging_ makes later moves wait for a new
    // OnBeginDrag.
    if (joystick_) joystick_->OnPointerUp(e);
    Show(false);
    dragging_ = false;
}

} // namespace furrow
