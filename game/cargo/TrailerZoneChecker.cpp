/*
 * Reports to the fields controller whether the tractor's front is in the zone, and switches the
 * implement's highlight on and off. Start gathers the references and ties Hide to hitching and
 * Show to unhitching; the trigger callbacks work apart from that and only pass on nearness.
 */
#include "game/cargo/TrailerZoneChecker.h"

#include "engine/physics/Collider.h"
#include "game/fields/Field.h"
#include "game/fields/FieldsController.h"
#include "game/fields/TraktorInstrument.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void TrailerZoneChecker::Start() {
    _sr = trailerSprite ? trailerSprite->GetComponent<SpriteRenderer>() : nullptr;
    Transform* parent = transform().parent();
    _instrument = parent ? parent->gameObject().GetComponent<TraktorInstrument>() : nullptr;
    Transform* highlight = transform().Find(kHighlightName);
    _highlightObj = highlight ? &highlight->gameObject() : nullptr;
    if (FieldsController* controller = FieldsController::Current()) {
        // This is a copy of the list, so fields the controller adds later do not reach it.
        _fieldsRef = controller->farmFields;
        controller->TrailerPluged.Add(this, &TrailerZoneChecker::Hide);
        controller->TrailerUnpluged.Add(this, &TrailerZoneChecker::Show);
    }
    StartRoutine(RefreshAfterStart());
    Hide();
    Show();
}

Routine TrailerZoneChecker::RefreshAfterStart() {
    // Show depends on the game mode, the mission level and the first field, so the marks are
    // worked out again in case these changed after Start.
    co_await WaitFrames{2};
    Hide();
    Show();
}

void TrailerZoneChecker::SetMarked(bool marked) {
    if (GameObject* highlight = _highlightObj) highlight->SetActive(marked);
    if (SpriteRenderer* sprite = _sr) sprite->SetEnabled(marked);
}

void TrailerZoneChecker::Hide() { SetMarked(false); }

void TrailerZoneChecker::Show() {
    // Free mode marks every implement; otherwise the first field must require this one, and level
    // 7 still qualifies while 8 does not.
    const bool wanted = PlayerData::GameRegime() == GameRegime::Free ||
                        (!_fieldsRef.empty() && _fieldsRef.front() && _instrument &&
                         _fieldsRef.front()->fieldRequiresInstrument == _instrument->type &&
                         PlayerData::missionLevel < kHighlightedLevels);
    // Show never switches a mark off, which is why a refresh calls Hide first.
    if (wanted) SetMarked(true);
}

void TrailerZoneChecker::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() == VEHICLE_NAME) head_ = &other;
}

void TrailerZoneChecker::OnTriggerStay(Collider& other) {
    if (&other == head_.get()) TellNear(true);
}

void TrailerZoneChecker::OnTriggerExit(Collider& other) {
    if (other.gameObject().name() != VEHICLE_NAME) return;
    head_ = nullptr;
    TellNear(false);
}

void TrailerZoneChecker::TellNear(bool near) {
    if (FieldsController* controller = FieldsController::Current()) controller->SetTraktorNearTrailer(near);
}

} // namespace furrow
