#include "game/timber/TimberTypes.h"

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "game/timber/Log.h"
#include "game/timber/LogTrigger.h"
#include "game/timber/LoggingTruckLog.h"
#include "game/timber/LoggingTruckSpawnLogs.h"
#include "game/timber/LoseTrigger.h"

namespace furrow {

void RegisterTimberTypes() {
    ComponentRegistry::Register<Log>("Log");
    ComponentRegistry::Register<LogTrigger>("LogTrigger");
    ComponentRegistry::Register<LoggingTruckLog>("LoggingTruckLog");
    ComponentRegistry::Register<LoggingTruckSpawnLogs>("LoggingTruckSpawnLogs");
    ComponentRegistry::Register<LoseTrigger>("LoseTrigger");
}

} // namespace furrow
