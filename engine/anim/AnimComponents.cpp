/*
 * Makes Animator known to the component registry as "Animator".
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"

namespace furrow {

void RegisterAnimComponents() { ComponentRegistry::Register<Animator>("Animator"); }

} // namespace furrow
