/*
 * Forwards each static clock call to the world that is current at that moment, so callers need no
 * world pointer. Nothing is stored here; World::Current aborts when there is no world, so one must
 * exist first.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace furrow {

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
double Time::time() { return World::Current().time(); }
double Time::unscaledTime() { return World::Current().unscaledTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
long Time::frameCount() { return World::Current().frameCount(); }
bool Time::inFixedTimeStep() { return World::Current().inFixedTimeStep(); }

} // namespace furrow
