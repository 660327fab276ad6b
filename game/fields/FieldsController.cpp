#include "game/fields/FieldsController.h"

#include "engine/core/World.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/gameflow/PlayerData.h"

namespace furrow {

void FieldsController::Awake() {
    if (!terrain) terrain = gameObject().world().FindObjectOfType<Terrain>();
}

void FieldsController::SaveFields() {
    if (PlayerData::GameRegime() != GameRegime::Free && PlayerData::missionLevel != 1) return;
    PlayerData* profile = PlayerData::instance;
    if (!profile) return;
    auto& infos = profile->fieldInfos;
    if (!infos) infos.emplace();
    infos->Clear();
    for (Field* field : gameObject().world().FindObjectsOfType<Field>()) {
        FieldInformation& record = field->fieldInfo;
        if (record.cells) {
            for (std::int32_t i = 0; i < record.cells->Rows(); ++i) {
                for (std::int32_t j = 0; j < record.cells->Columns(); ++j) {
                    FieldCell* cell = field->CellAt(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
                    if (!cell) continue;
                    FieldCellInformation& saved = record.cells->At(i, j);
                    saved.state = cell->cellInfo.state;
                    if (GameObject* plant = cell->wheatGrass)
                        saved.cellScaleY = plant->transform().localScale().y;
                }
            }
        }
        infos->Add(record);
    }
}

} // namespace furrow
