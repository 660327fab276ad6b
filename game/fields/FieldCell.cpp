/*
 * Keeps the state of one cell and reacts when an implement reaches it. The implement kind comes
 * from the fields controller, not from the collider: a harvester cuts a ripe plant, a bale maker
 * collects a pile, and other pairings do nothing. Both paths report to the owning field through
 * its count setters.
 */
#include "game/fields/FieldCell.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fields/Field.h"
#include "game/fields/FieldsController.h"
#include "game/profile/PlayerData.h"

#include <algorithm>

namespace furrow {

void FieldCell::ChangeStateTo(FieldState state) {
    cellInfo.state = state;
    GameObject* plant = wheatGrass;
    if (!plant) return;
    if (state == FieldState::ReadyToCutting) {
        plant->SetActive(true);
        plant->transform().SetLocalScale({1, 1, 1});
    } else if (state == FieldState::PlantGrow) {
        plant->SetActive(true);
    }
}

void FieldCell::ChooseSeed(Agriculture seedType) {
    if (seedType == Agriculture::Wheat) plantedSeed = wheatGrass;
}

void FieldCell::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(TAG_INSTRUMENT)) return;
    FieldsController* controller = FieldsController::Current();
    Field* field = fieldRef;
    if (!controller || !field) return;
    if (controller->type == TraktorInstrumentType::Harvester && cellInfo.state == FieldState::ReadyToCutting)
        Cut(*field);
    else if (controller->type == TraktorInstrumentType::TukMaker &&
             cellInfo.state == FieldState::ReadyToTukMake)
        Collect(*field);
}

// Height goes to 0 before the state changes, because PlantGrow keeps the height it finds and
// regrowth has to start from the ground. CellCut comes last, when count and state are up to date.
void FieldCell::Cut(Field& field) {
    if (GameObject* plant = wheatGrass) plant->transform().SetLocalScale(vector3NoPlants);
    field.SetCutCells(field.CutCells() + 1);
    ChangeStateTo(PlayerData::GameRegime() == GameRegime::Free ? FieldState::PlantGrow : FieldState::none);
    field.CellCut.Invoke();
}

void FieldCell::Collect(Field& field) {
    // Leaving ReadyToTukMake first keeps a second contact from counting the pile again.
    ChangeStateTo(FieldState::none);
    field.SetHarvestedCells(field.HarvestedCells() + 1);
    gameObject().world().Destroy(&gameObject());
    if (PlayerData* profile = PlayerData::instance) {
        auto& piles = profile->cutGrass;
        auto it = std::find(piles.begin(), piles.end(), &gameObject());
        if (it != piles.end()) piles.erase(it);
    }
}

} // namespace furrow
