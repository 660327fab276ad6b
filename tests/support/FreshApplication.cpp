/*
 * Gives tests clean class-wide state; registering precedes resetting, since registration is what
 * adds the resets.
 */
#include "tests/support/FreshApplication.h"

#include "app/Modules.h"
#include "engine/core/ClassState.h"
#include "engine/data/Log.h"

namespace furrow::testing {

void FreshApplication() {
    RegisterModules();
    ClassState::ResetAll();
    Log::SetEcho(false);
}

} // namespace furrow::testing
