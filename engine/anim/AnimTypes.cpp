/*
 * Puts Animator into the component registry, under the name "Animator".
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentType.h"

namespace furrow {

void RegisterAnimTypes() { ComponentRegistry::Register<Animator>("Animator"); }

} // namespace furrow
