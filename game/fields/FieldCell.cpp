#include "game/fields/FieldCell.h"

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

} // namespace furrow
