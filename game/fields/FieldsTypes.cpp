/*
 * Binds the component classes of the fields, the implements and the combine to text names in
 * ComponentRegistry. It keeps no state of its own and has no branches, so one call makes all the
 * entries. The headers are included because Register is instantiated with the classes themselves.
 */
#include "game/fields/FieldsTypes.h"

#include "game/fields/ContainerFillerInstrument.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/fields/FillingIndicator.h"
#include "game/fields/GrainHopper.h"
#include "game/fields/Harvester.h"
#include "game/fields/HarvesterController.h"
#include "game/fields/HarvesterHand.h"
#include "game/fields/HarvesterHandHandler.h"
#include "game/fields/SprinklerController.h"
#include "game/fields/SwitchAnimation.h"
#include "game/fields/TerrainFieldAnalizer.h"
#include "game/fields/TraktorInstrument.h"
#include "game/fields/TukMaker.h"
#include "game/fields/WheatTuft.h"

namespace furrow {

void RegisterFieldsTypes() {
    // Each text repeats its class name letter for letter, spellings such as Traktor and Analizer
    // included. Scene files name a component by such a text, so renaming one here without the
    // scenes breaks the match. Marker classes without fields need an entry as well.
    ComponentRegistry::Register<ContainerFillerInstrument>("ContainerFillerInstrument");
    ComponentRegistry::Register<Field>("Field");
    ComponentRegistry::Register<FieldCell>("FieldCell");
    ComponentRegistry::Register<FieldsController>("FieldsController");
    ComponentRegistry::Register<FillingIndicator>("FillingIndicator");
    ComponentRegistry::Register<GrainHopper>("GrainHopper");
    ComponentRegistry::Register<Harvester>("Harvester");
    ComponentRegistry::Register<HarvesterController>("HarvesterController");
    ComponentRegistry::Register<HarvesterHand>("HarvesterHand");
    ComponentRegistry::Register<HarvesterHandHandler>("HarvesterHandHandler");
    ComponentRegistry::Register<SprinklerController>("SprinklerController");
    ComponentRegistry::Register<SwitchAnimation>("SwitchAnimation");
    ComponentRegistry::Register<TerrainFieldAnalizer>("TerrainFieldAnalizer");
    ComponentRegistry::Register<TraktorInstrument>("TraktorInstrument");
    ComponentRegistry::Register<TukMaker>("TukMaker");
    ComponentRegistry::Register<WheatTuft>("WheatTuft");
}

} // namespace furrow
