/*
 * Enters eight component types in the ComponentRegistry, each under a text equal to its class
 * name.
 */
#include "game/timber/TimberTypes.h"

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/timber/BreakableObject.h"
#include "game/timber/Log.h"
#include "game/timber/LogTrigger.h"
#include "game/timber/LoggingTruckLog.h"
#include "game/timber/LoggingTruckSpawnLogs.h"
#include "game/timber/LoseTrigger.h"
#include "game/timber/ObjectBreaker.h"
#include "game/timber/TreesKostil.h"

namespace furrow {

// Nothing here runs on its own: the types are entered when this is called. A further type needs
// its header included above, since Register takes the class as a template argument, and a line
// here.
void RegisterTimberTypes() {
    ComponentRegistry::Register<BreakableObject>("BreakableObject");
    ComponentRegistry::Register<Log>("Log");
    ComponentRegistry::Register<LogTrigger>("LogTrigger");
    ComponentRegistry::Register<LoggingTruckLog>("LoggingTruckLog");
    ComponentRegistry::Register<LoggingTruckSpawnLogs>("LoggingTruckSpawnLogs");
    ComponentRegistry::Register<LoseTrigger>("LoseTrigger");
    ComponentRegistry::Register<ObjectBreaker>("ObjectBreaker");
    ComponentRegistry::Register<TreesKostil>("TreesKostil");
}

} // namespace furrow
