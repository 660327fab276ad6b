/*
 * Adds the surface and controller components to the component registry, each under its own class
 * name.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/CharacterController.h"
#include "engine/nav/NavMeshSurface.h"

namespace furrow {

void RegisterNavTypes() {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<CharacterController>("CharacterController");
}

} // namespace furrow
