/*
 * Enters the navigation components in ComponentRegistry; renaming one here would break scenes that
 * use the old name.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/CharacterController.h"
#include "engine/nav/NavMeshSurface.h"

namespace furrow {

void RegisterNavComponents() {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<CharacterController>("CharacterController");
}

} // namespace furrow
