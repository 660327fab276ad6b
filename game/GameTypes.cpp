#include "game/GameTypes.h"

#include "engine/core/Component.h"
#include "game/ads/OpenUrl.h"
#include "game/ads/TarvAdsManager.h"
#include "game/ads/URLButton.h"
#include "game/cargo/Pricep.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PlayerData.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/traffic/MonoPull.h"

namespace furrow {

void RegisterGameTypes() {
    ComponentRegistry::Register<CarView>("CarView");
    ComponentRegistry::Register<CowFeeder>("CowFeeder");
    ComponentRegistry::Register<EventCounter>("EventCounter");
    ComponentRegistry::Register<Field>("Field");
    ComponentRegistry::Register<FieldCell>("FieldCell");
    ComponentRegistry::Register<FieldsController>("FieldsController");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<MonoPull>("MonoPull");
    ComponentRegistry::Register<OpenUrl>("OpenUrl");
    ComponentRegistry::Register<Paddock>("Paddock");
    ComponentRegistry::Register<PigsPricep>("PigsPricep");
    ComponentRegistry::Register<PlayerData>("PlayerData");
    ComponentRegistry::Register<Pricep>("Pricep");
    ComponentRegistry::Register<TarvAdsManager>("TarvAdsManager");
    ComponentRegistry::Register<TaskController>("TaskController");
    ComponentRegistry::Register<URLButton>("URLButton");
    ComponentRegistry::Register<WaterPricep>("WaterPricep");
    ComponentRegistry::Register<WaterTanks>("WaterTanks");
}

} // namespace furrow
