/*
 * Ties each physics component type to the name under which the component registry knows it, in one
 * function that must run before those names are looked up. The strings are keys in stored data: a
 * class may be renamed without touching them, but changing a string breaks scenes that use it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace furrow {

void RegisterPhysicsTypes() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
    ComponentRegistry::Register<Terrain>("Terrain");
    ComponentRegistry::Register<TerrainCollider>("TerrainCollider");
}

} // namespace furrow
